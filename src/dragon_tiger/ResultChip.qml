import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.DragonTiger

// A result chip of the strip, its flying copies included.
SceneObject {
    id: root
    name: "HistoryResultItem"
    size: Qt.size(56, 56)

    HistoryResultItem {
        winnerText: code
        resultImage: picture
        newTag: badge
        dragonSprite: Theme.art("dragon_tiger/result_dragon")
        tigerSprite: Theme.art("dragon_tiger/result_tiger")
        tieSprite: Theme.art("dragon_tiger/result_tie")
    }
    Picture { id: picture; name: "ResultImage"; fill: true; preserveAspect: true }
    Label {
        id: code
        name: "WinnerText"
        fill: true
        text: "-"
        display: true
        bold: true
        fontSize: Theme.small
    }
    Picture {
        id: badge
        name: "NewTag"
        anchor: Qt.point(1, 1)
        pivot: Qt.point(1, 1)
        position: Qt.point(3, -3)
        size: Qt.size(40, 18)
        active: false
        sprite: Theme.art("dragon_tiger/badge_new")
    }
}
