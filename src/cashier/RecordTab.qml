import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A tab of the records popup: the plain plate, and over it the selection plate that the controller shows.
Tab {
    id: root
    property alias selectedPlate: chosen
    selected: chosen.active
    size: Qt.size(240, 80)

    Picture {
        id: chosen
        name: "SelectedBackground"
        fill: true
        border: 28
        active: false
        sprite: Theme.art("common/tab_on")
        z: -1
    }
}
