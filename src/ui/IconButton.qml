import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A round icon button with an optional caption under it.
ButtonBase {
    id: root
    property string icon
    property string caption
    property bool plate: true
    property real iconTurn: 0  // degrees counter-clockwise: one arrow picture points both ways
    size: Qt.size(88, 88)

    Picture {
        fill: true
        active: root.plate
        sprite: Theme.art(root.down ? "common/button_round_pressed" : "common/button_round")
    }
    Picture {
        size: Qt.size(root.width * 0.7, root.height * 0.7)
        position: Qt.point(0, root.down && root.plate ? -2 : 0)
        sprite: root.icon !== "" ? Theme.art(root.icon) : ""
        preserveAspect: true
        localRotation: Qt.vector3d(0, 0, root.iconTurn)
        opacity: root.interactable ? 1 : 0.5
    }
    Label {
        active: root.caption !== ""
        anchor: Qt.point(0.5, 0)
        pivot: Qt.point(0.5, 1)
        position: Qt.point(0, -4)
        size: Qt.size(140, 26)
        text: root.caption
        fontSize: Theme.small
        bold: true
        color: Theme.goldLight
    }
}
