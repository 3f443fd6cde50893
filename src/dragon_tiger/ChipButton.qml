import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A chip of the strip: its picture, with a ring of light while it is the selected one.
ButtonBase {
    id: root
    property int amount
    size: Qt.size(96, 96)

    // Decoration only: a plain image, so that the chip's own picture is the one that flies.
    Image {
        anchors.centerIn: parent
        width: root.width + 24
        height: root.height + 24
        visible: root.localScale.x > 1.05
        source: Theme.shown(Theme.art("dragon_tiger/chip_glow"))
    }
    Picture {
        name: "ChipImage"
        fill: true
        preserveAspect: true
        sprite: Theme.art("dragon_tiger/chip_" + root.amount)
        opacity: root.down ? 0.85 : 1
    }
}
