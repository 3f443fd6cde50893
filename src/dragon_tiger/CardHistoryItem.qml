import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// One round of the card history: the Dragon card and the Tiger card side by side, the winner's framed.
SceneObject {
    name: "CardHistoryItem"
    size: Qt.size(132, 112)
    Side { side: "Dragon"; position: Qt.point(-33, -6) }
    Side { side: "Tiger"; position: Qt.point(33, -6) }
    // Within the entry, over the cards' top edge: the view clips whatever lies outside its entries.
    Picture {
        name: "NewTag"
        anchor: Qt.point(0.5, 1)
        pivot: Qt.point(0.5, 1)
        size: Qt.size(44, 20)
        active: false
        sprite: Theme.art("dragon_tiger/badge_new")
    }

    component Side: SceneObject {
        id: panel
        property string side
        name: side + "CardPanel"
        size: Qt.size(62, 92)
        Picture { name: panel.side + "Background"; fill: true; preserveAspect: true }
        Label {
            name: panel.side + "CardText"
            position: Qt.point(0, 8)
            size: Qt.size(60, 40)
            text: ""
            display: true
            bold: true
            fontSize: 30
            color: Theme.goldLight
        }
        Label {
            name: panel.side + "Text"
            anchor: Qt.point(0.5, 0)
            pivot: Qt.point(0.5, 0)
            position: Qt.point(0, 6)
            size: Qt.size(60, 24)
            text: panel.side.charAt(0)
            bold: true
            fontSize: Theme.small
        }
        Picture {
            name: panel.side + "WinBorder"
            fill: true
            size: Qt.size(10, 10)
            active: false
            sprite: Theme.art("dragon_tiger/card_history_win")
        }
    }
}
