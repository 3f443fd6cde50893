import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// The kit's large button: primary (green, go and money), secondary (violet with a gold frame) or danger
// (red), with its label; pressed and disabled look it.
ButtonBase {
    id: root
    property string text
    property string kind: "primary"
    property int fontSize: Theme.heading
    property alias label: caption   // for a controller that writes the caption itself
    size: Qt.size(300, 88)

    Picture {
        fill: true
        borderLeft: 40; borderRight: 40; borderTop: 38; borderBottom: 38
        sprite: Theme.art("common/button_" + root.kind + "_"
                          + (!root.interactable ? "disabled" : root.down ? "pressed" : "normal"))
    }
    Label {
        id: caption
        name: "Caption"
        fill: true
        position: Qt.point(0, root.down ? -2 : 1)
        size: Qt.size(-48, -16)
        text: root.text
        display: true
        fontSize: root.fontSize
        color: root.interactable ? Theme.text : Theme.textMuted
    }
}
