import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// The fire round a face-down card: twelve frames at 15 a second, from the first whenever it is switched on.
Picture {
    id: root
    property int frame: 0
    size: Qt.size(190, 250)
    sprite: Theme.art("dragon_tiger/card_fire_" + (frame < 10 ? "0" : "") + frame)
    onActiveChanged: frame = 0

    KeptPictures {
        sources: Array.from({ length: 12 }, (_, index) => Theme.art("dragon_tiger/card_fire_" + (index < 10 ? "0" : "") + index))
    }

    Timer {
        interval: 1000 / 15
        repeat: true
        running: root.active && root.visible
        onTriggered: root.frame = (root.frame + 1) % 12
    }
}
