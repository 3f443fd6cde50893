import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A bet area's odds and the player's own total on it, over the area and over every chip that lies in it or flies
// across it, so that both always read. It sits where its area sits and bounces with it.
SceneObject {
    id: root
    required property SceneObject area
    property string odds
    property alias betText: own
    anchor: area.anchor
    pivot: area.pivot
    position: area.position
    size: area.size
    localScale: area.localScale

    // Snug under the side's title, so that a win's letters have the band between it and the chips' middle.
    Label {
        name: "OddsText"
        anchor: Qt.point(0.5, 1)
        position: Qt.point(0, -71)
        size: Qt.size(120, 26)
        text: root.odds
        display: true
        bold: true
        fontSize: 20
        plate: Theme.art("dragon_tiger/seat_plate")
        plateBorder: 13
    }
    Picture {
        anchor: Qt.point(0.5, 0)
        pivot: Qt.point(0.5, 0)
        position: Qt.point(0, 14)
        size: Qt.size(150, 40)
        border: 20
        sprite: Theme.art("dragon_tiger/seat_plate")
        Label {
            id: own
            name: "BetText"
            fill: true
            size: Qt.size(-24, 0)
            text: "0"
            bold: true
            fontSize: Theme.body
            color: Theme.goldLight
        }
    }
}
