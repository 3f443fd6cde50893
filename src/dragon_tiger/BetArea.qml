import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A side's bet area: its art, the two holders in which the player's and the other players' chips lie, and over
// them the odds and the player's own total, so that both read however many chips lie. A closed area looks as it
// always does: the timer tells.
ButtonBase {
    id: root
    property string side
    property string odds
    property alias betText: own
    property alias chips: playerChips
    property alias otherChips: otherPlayerChips
    property color tint
    size: Qt.size(380, 220)

    Picture { fill: true; sprite: Theme.art("dragon_tiger/bet_" + root.side); opacity: root.down ? 0.85 : 1 }
    // The chips lie between the side's title and its total, a little below the middle.
    SceneObject { id: otherPlayerChips; name: "OtherChips"; fill: true; size: Qt.size(-40, -70); position: Qt.point(0, -36) }
    SceneObject { id: playerChips; name: "PlayerChips"; fill: true; size: Qt.size(-40, -70); position: Qt.point(0, -36) }
    Label {
        name: "OddsText"
        anchor: Qt.point(0.5, 1)
        position: Qt.point(0, -76)
        size: Qt.size(120, 30)
        text: root.odds
        display: true
        bold: true
        fontSize: 22
        outline: Theme.groundDeep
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
