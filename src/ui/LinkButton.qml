import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A text button of the kit, for a way to another panel: gold words, underlined, darker while pressed.
ButtonBase {
    id: root
    property string text
    property int fontSize: Theme.body
    size: Qt.size(300, 64)

    Label {
        fill: true
        text: root.text
        fontSize: root.fontSize
        bold: true
        color: !root.interactable ? Theme.textMuted : root.down ? Theme.goldDark : Theme.gold
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        width: Math.min(parent.width - 24, root.text.length * root.fontSize * 0.52)
        height: 2
        radius: 1
        color: root.down ? Theme.goldDark : Theme.gold
        opacity: root.interactable ? 0.8 : 0.3
    }
}
