import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Common
import Zorvik.Lobby

// The lobby's settings with the policy texts and the logout confirmation. The area stays active, so that the
// content texts load when the lobby starts.
SceneObject {
    id: root
    name: "SettingsArea"
    fill: true
    property alias controller: settings

    SettingsPanelController {
        id: settings
        settingsPanel: panel
        settingsCloseButton: panel.closeButton
        generalButton: general
        musicButton: music
        musicIcon: music.knob
        musicOnSprite: Theme.art("common/toggle_on")
        musicOffSprite: Theme.art("common/toggle_off")
        soundButton: sound
        soundIcon: sound.knob
        soundOnSprite: Theme.art("common/toggle_on")
        soundOffSprite: Theme.art("common/toggle_off")
        logoutButton: logout
        logoutConfirmationPopup: confirm
        cancelButton: cancel
        confirmLogoutButton: leave
        termsButton: terms
        privacyButton: privacy
        aboutButton: about
        contactButton: contact
        policyDetailPopup: policy
        policyTitleText: policyTitle
        policyDescriptionText: policyText
        policyCloseButton: policy.closeButton
        policyScrollRect: policyScroll
    }

    component PolicyRow: ButtonBase {
        id: row
        property string caption
        property string icon
        size: Qt.size(318, 84)
        KitRow {
            fill: true
            size: Qt.size(0, 0)
            caption: row.caption
            icon: row.icon
            captionLabel.size: Qt.size(200, 40)
            captionLabel.color: row.down ? Theme.goldDark : Theme.text
            Label {
                anchor: Qt.point(1, 0.5)
                pivot: Qt.point(1, 0.5)
                position: Qt.point(-18, 2)
                size: Qt.size(30, 40)
                text: "›"
                display: true
                fontSize: Theme.heading + 6
                color: Theme.gold
            }
        }
    }

    Panel {
        id: panel
        name: "SettingsPanel"
        title: "Settings"
        closeHides: false
        bodySize: Qt.size(1040, 600)

        Tab {
            id: general
            name: "GeneralButton"
            anchor: Qt.point(0, 1)
            pivot: Qt.point(0, 1)
            position: Qt.point(0, 0)
            size: Qt.size(240, 76)
            selected: true
            text: "General"
        }
        Picture {
            anchor: Qt.point(1, 0.5)
            pivot: Qt.point(1, 0.5)
            size: Qt.size(716, 476)
            border: 24
            sprite: Theme.art("common/panel_inner")

            KitRow {
                anchor: Qt.point(0, 1)
                pivot: Qt.point(0, 1)
                position: Qt.point(24, -22)
                size: Qt.size(318, 84)
                caption: "Music"
                icon: String(music.knob.sprite).indexOf("toggle_on") >= 0 ? "common/icon_music_on" : "common/icon_music_off"
                Toggle { id: music; name: "MusicButton"; anchor: Qt.point(1, 0.5); pivot: Qt.point(1, 0.5); position: Qt.point(-12, 0) }
            }
            KitRow {
                anchor: Qt.point(1, 1)
                pivot: Qt.point(1, 1)
                position: Qt.point(-24, -22)
                size: Qt.size(318, 84)
                caption: "Sound"
                icon: String(sound.knob.sprite).indexOf("toggle_on") >= 0 ? "common/icon_sound_on" : "common/icon_sound_off"
                Toggle { id: sound; name: "SoundButton"; anchor: Qt.point(1, 0.5); pivot: Qt.point(1, 0.5); position: Qt.point(-12, 0) }
            }
            Label {
                anchor: Qt.point(0, 1)
                pivot: Qt.point(0, 1)
                position: Qt.point(28, -122)
                size: Qt.size(400, 30)
                horizontalAlignment: Text.AlignLeft
                fontSize: Theme.small
                color: Theme.textMuted
                text: "Policies"
            }
            PolicyRow { id: terms; name: "TermsButton"; anchor: Qt.point(0, 1); pivot: Qt.point(0, 1); position: Qt.point(24, -156); caption: "Terms"; icon: "common/icon_rules" }
            PolicyRow { id: privacy; name: "PrivacyButton"; anchor: Qt.point(1, 1); pivot: Qt.point(1, 1); position: Qt.point(-24, -156); caption: "Privacy"; icon: "common/icon_rules" }
            PolicyRow { id: about; name: "AboutButton"; anchor: Qt.point(0, 1); pivot: Qt.point(0, 1); position: Qt.point(24, -254); caption: "About Us"; icon: "common/icon_home" }
            PolicyRow { id: contact; name: "ContactButton"; anchor: Qt.point(1, 1); pivot: Qt.point(1, 1); position: Qt.point(-24, -254); caption: "Contact"; icon: "lobby/nav_support" }
            KitButton {
                id: logout
                name: "LogoutButton"
                anchor: Qt.point(0.5, 0)
                pivot: Qt.point(0.5, 0)
                position: Qt.point(0, 26)
                size: Qt.size(300, 84)
                kind: "danger"
                text: "Log Out"
            }
        }
    }

    Panel {
        id: policy
        name: "PolicyDetailPopup"
        title: policyTitle.text
        closeHides: false
        bodySize: Qt.size(1000, 620)
        Label { id: policyTitle; name: "PolicyTitleText"; active: false }
        Picture {
            fill: true
            size: Qt.size(0, 0)
            border: 24
            sprite: Theme.art("common/panel_inner")
            ScrollView {
                id: policyScroll
                name: "PolicyScroll"
                well: true
                fill: true
                size: Qt.size(-40, -28)
                SceneObject {
                    anchorMin: Qt.point(0, 1)
                    anchorMax: Qt.point(1, 1)
                    pivot: Qt.point(0.5, 1)
                    size: Qt.size(-12, policyText.contentHeight + 24)
                    Label {
                        id: policyText
                        name: "PolicyDescriptionText"
                        anchorMin: Qt.point(0, 1)
                        anchorMax: Qt.point(1, 1)
                        pivot: Qt.point(0.5, 1)
                        size: Qt.size(0, contentHeight + 8)
                        rich: true
                        wrap: true
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignTop
                    }
                }
            }
        }
    }

    Panel {
        id: confirm
        name: "LogoutConfirmationPopup"
        title: "Log Out?"
        bodySize: Qt.size(680, 380)
        Picture {
            anchor: Qt.point(0, 1)
            pivot: Qt.point(0, 1)
            position: Qt.point(20, 0)
            size: Qt.size(140, 140)
            preserveAspect: true
            sprite: Theme.art("lobby/art_exit")
        }
        Label {
            anchor: Qt.point(1, 1)
            pivot: Qt.point(1, 1)
            position: Qt.point(-20, -10)
            size: Qt.size(420, 120)
            wrap: true
            horizontalAlignment: Text.AlignLeft
            color: Theme.text
            text: "Your account and balance stay safe. Sign in again with your mobile number."
        }
        KitButton {
            id: cancel
            name: "CancelButton"
            anchor: Qt.point(0.5, 0)
            pivot: Qt.point(1, 0)
            position: Qt.point(-12, 10)
            size: Qt.size(250, 84)
            kind: "secondary"
            text: "Stay"
        }
        KitButton {
            id: leave
            name: "ConfirmLogoutButton"
            anchor: Qt.point(0.5, 0)
            pivot: Qt.point(0, 0)
            position: Qt.point(12, 10)
            size: Qt.size(250, 84)
            kind: "danger"
            text: "Log Out"
        }
    }

}
