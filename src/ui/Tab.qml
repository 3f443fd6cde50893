import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A tab of the kit, for the column at the left of a panel: a plate with an optional icon and a caption. A tab
// driven from QML sets `selected`; a controller may instead swap the plate's sprite itself (the plate is the
// tab's first picture). The caption lights up with whatever the plate shows.
ButtonBase {
    id: root
    property string text
    property string icon
    property url selectedSprite: Theme.art("common/tab_on")
    property url plainSprite: Theme.art("common/tab_off")
    property bool selected: false
    property alias face: plate
    readonly property bool lit: plate.sprite === root.selectedSprite
    size: Qt.size(240, 80)

    Picture {
        id: plate
        name: "Plate"
        fill: true
        border: 28
        sprite: root.selected ? root.selectedSprite : root.plainSprite
        opacity: root.down ? 0.85 : 1
        z: -2
    }
    Picture {
        visible: root.icon !== ""
        anchor: Qt.point(0, 0.5)
        pivot: Qt.point(0, 0.5)
        position: Qt.point(20, root.down ? -2 : 0)
        size: Qt.size(44, 44)
        preserveAspect: true
        sprite: root.icon !== "" ? Theme.art(root.icon) : ""
    }
    Label {
        anchorMin: Qt.point(0, 0)
        anchorMax: Qt.point(1, 1)
        size: Qt.size(root.icon !== "" ? -88 : -32, 0)
        position: Qt.point(root.icon !== "" ? 36 : 0, root.down ? -2 : 0)
        text: root.text
        display: true
        fontSize: Theme.body + 2
        horizontalAlignment: root.icon !== "" ? Text.AlignLeft : Text.AlignHCenter
        color: root.lit ? Theme.goldLight : Theme.textMuted
    }
}
