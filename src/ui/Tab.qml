import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A tab of the kit, for the column at a panel's left: gold when selected. A controller may set its picture
// itself; the caption follows the picture.
ButtonBase {
    id: root
    property string text
    property bool selected: false
    property alias face: picture
    readonly property bool lit: String(picture.sprite).indexOf("tab_on") >= 0
    size: Qt.size(240, 76)

    Picture {
        id: picture
        fill: true
        border: 28
        sprite: Theme.art(root.selected ? "common/tab_on" : "common/tab_off")
        opacity: root.down ? 0.85 : 1
    }
    Label {
        fill: true
        size: Qt.size(-36, 0)
        text: root.text
        display: true
        fontSize: Theme.heading - 4
        color: root.lit ? Theme.goldLight : Theme.textMuted
    }
}
