import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// The more menu: rules, music, sound and the way back to the lobby in a framed column that slides in from the
// right edge.
Picture {
    id: root
    property alias ruleButton: rules
    property alias musicButton: music
    property alias soundButton: sound
    property alias musicOnIcon: musicOn
    property alias musicOffIcon: musicOff
    property alias soundOnIcon: soundOn
    property alias soundOffIcon: soundOff
    property alias lobbyButton: lobby
    name: "MoreMenu"
    anchor: Qt.point(1, 1)
    pivot: Qt.point(1, 1)
    position: Qt.point(-12, -104)
    size: Qt.size(280, 356)
    border: 32
    sprite: Theme.art("common/menu_panel")
    hitTarget: true
    LayoutGroup { arrangement: LayoutGroup.Vertical; spacing: 4; paddingTop: 18; paddingLeft: 18; paddingRight: 18; stretchAcross: true }
    MenuRow { id: rules; name: "RuleButton"; caption: "Rules"; icon: "common/icon_rules" }
    MenuRow {
        id: music
        name: "MusicButton"
        caption: "Music"
        Picture { id: musicOn; name: "MusicOnIcon"; anchor: Qt.point(0, 0.5); position: Qt.point(36, 0); size: Qt.size(56, 56); sprite: Theme.art("common/icon_music_on") }
        Picture { id: musicOff; name: "MusicOffIcon"; anchor: Qt.point(0, 0.5); position: Qt.point(36, 0); size: Qt.size(56, 56); sprite: Theme.art("common/icon_music_off"); active: false }
    }
    MenuRow {
        id: sound
        name: "SoundButton"
        caption: "Sound"
        Picture { id: soundOn; name: "SoundOnIcon"; anchor: Qt.point(0, 0.5); position: Qt.point(36, 0); size: Qt.size(56, 56); sprite: Theme.art("common/icon_sound_on") }
        Picture { id: soundOff; name: "SoundOffIcon"; anchor: Qt.point(0, 0.5); position: Qt.point(36, 0); size: Qt.size(56, 56); sprite: Theme.art("common/icon_sound_off"); active: false }
    }
    MenuRow { id: lobby; name: "LobbyButton"; caption: "Lobby"; icon: "common/icon_home" }

    component MenuRow: ButtonBase {
        id: row
        property string caption
        property string icon
        size: Qt.size(244, 76)
        Picture { fill: true; border: 20; sprite: Theme.art("common/row"); opacity: row.down ? 0.8 : 1 }
        Picture { visible: row.icon !== ""; anchor: Qt.point(0, 0.5); position: Qt.point(36, 0); size: Qt.size(56, 56); sprite: row.icon !== "" ? Theme.art(row.icon) : "" }
        Label { anchor: Qt.point(0, 0.5); pivot: Qt.point(0, 0.5); position: Qt.point(80, 0); size: Qt.size(150, 40); text: row.caption; bold: true; color: Theme.goldLight; horizontalAlignment: Text.AlignLeft }
    }
}
