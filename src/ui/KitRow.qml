import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A row of the kit: a caption at the left on a raised plate with a gold accent; its content goes to the right.
Picture {
    id: root
    property string caption
    property string icon
    property alias captionLabel: captionText
    default property alias content: holder.data
    size: Qt.size(640, 80)
    border: 20
    sprite: Theme.art("common/row")

    Picture {
        active: root.icon !== ""
        anchor: Qt.point(0, 0.5)
        pivot: Qt.point(0, 0.5)
        position: Qt.point(22, 0)
        size: Qt.size(44, 44)
        preserveAspect: true
        sprite: root.icon !== "" ? Theme.art(root.icon) : ""
    }
    Label {
        id: captionText
        anchor: Qt.point(0, 0.5)
        pivot: Qt.point(0, 0.5)
        position: Qt.point(root.icon !== "" ? 78 : 28, 0)
        size: Qt.size(170, 40)
        horizontalAlignment: Text.AlignLeft
        text: root.caption
        fontSize: Theme.body
        color: Theme.textMuted
    }
    SceneObject {
        id: holder
        name: "Content"
        fill: true
    }
}
