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

    // The frames stay loaded, read once off the frame loop: a frame let go would be decoded again at its next turn.
    Repeater {
        model: 12
        Image {
            required property int index
            visible: false
            asynchronous: true
            source: Theme.art("dragon_tiger/card_fire_" + (index < 10 ? "0" : "") + index)
        }
    }

    Timer {
        interval: 1000 / 15
        repeat: true
        running: root.active && root.visible
        onTriggered: root.frame = (root.frame + 1) % 12
    }
}
