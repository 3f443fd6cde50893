import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A switch of the kit. Its picture shows on or off; a controller may set the picture itself.
ButtonBase {
    id: root
    property bool on: false
    property alias knob: picture
    size: Qt.size(112, 64)

    Picture {
        id: picture
        size: Qt.size(112, 56)
        sprite: Theme.art(root.on ? "common/toggle_on" : "common/toggle_off")
        opacity: root.interactable ? 1 : 0.5
        scale: root.down ? 0.96 : 1
    }
}
