import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A caption over an input of the kit.
SceneObject {
    id: root
    property string caption
    property alias input: field
    property alias placeholder: field.placeholder
    size: Qt.size(440, 112)

    Label {
        anchorMin: Qt.point(0, 1)
        anchorMax: Qt.point(1, 1)
        pivot: Qt.point(0.5, 1)
        size: Qt.size(-8, 32)
        horizontalAlignment: Text.AlignLeft
        text: root.caption
        fontSize: Theme.small
        bold: true
        color: Theme.goldLight
    }
    InputField {
        id: field
        anchorMin: Qt.point(0, 0)
        anchorMax: Qt.point(1, 0)
        pivot: Qt.point(0.5, 0)
        size: Qt.size(0, 72)
    }
}
