import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A side's bet area: its art and the two holders in which the player's and the other players' chips lie; its
// odds and the player's own total are BetAreaLabels, over the flying chips. A closed area looks as it always
// does: the timer tells.
ButtonBase {
    id: root
    property string side
    property alias chips: playerChips
    property alias otherChips: otherPlayerChips
    size: Qt.size(380, 220)

    Picture { fill: true; sprite: Theme.art("dragon_tiger/bet_" + root.side); opacity: root.down ? 0.85 : 1 }
    // The chips lie between the side's title and its total, a little below the middle.
    SceneObject { id: otherPlayerChips; name: "OtherChips"; fill: true; size: Qt.size(-40, -70); position: Qt.point(0, -36) }
    SceneObject { id: playerChips; name: "PlayerChips"; fill: true; size: Qt.size(-40, -70); position: Qt.point(0, -36) }
}
