import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Common
import Zorvik.Lobby

// Refer and earn: the player's code with the ways to pass it on, the friends referred against three reward
// tiers, and the programme's rules.
SceneObject {
    id: root
    name: "ReferralArea"
    fill: true
    property alias controller: referral
    property alias panel: popup

    ReferralController {
        id: referral
        referWinPopup: popup
        referCloseButton: popup.closeButton
        friendsInvitedText: invited
        codeText: code
        progressFill: fill
        amountText1: tier1.amount
        amountText2: tier2.amount
        amountText3: tier3.amount
        friendText1: tier1.friends
        friendText2: tier2.friends
        friendText3: tier3.friends
        rulesText: rules
        copyButton: copy
        whatsappButton: whatsapp
        shareButton: share
    }

    // One reward tier, centred on its mark on the bar: the reward above, the friends it takes below.
    component Tier: SceneObject {
        property alias amount: amountLabel
        property alias friends: friendsLabel
        size: Qt.size(160, 150)
        Picture {
            position: Qt.point(0, 50)
            size: Qt.size(136, 48)
            border: 24
            sprite: Theme.art("common/amount_plate")
            Picture { anchor: Qt.point(0, 0.5); pivot: Qt.point(0, 0.5); position: Qt.point(6, 0); size: Qt.size(36, 36); sprite: Theme.art("common/icon_coin") }
            Label { id: amountLabel; fill: true; size: Qt.size(-50, 0); position: Qt.point(20, 0); bold: true; color: Theme.money; fontSize: Theme.body }
        }
        Picture { size: Qt.size(34, 34); sprite: Theme.art("common/icon_coin") }
        Label { id: friendsLabel; position: Qt.point(0, -42); size: Qt.size(160, 30); fontSize: Theme.small; color: Theme.goldLight }
    }

    Panel {
        id: popup
        name: "ReferWinPopup"
        title: "Refer & Earn"
        closeHides: false
        bodySize: Qt.size(1120, 620)

        Picture {
            anchor: Qt.point(0, 1)
            pivot: Qt.point(0, 1)
            size: Qt.size(300, 496)
            border: 24
            sprite: Theme.art("common/panel_inner")
            Picture { position: Qt.point(0, 70); size: Qt.size(250, 250); preserveAspect: true; sprite: Theme.art("lobby/art_refer") }
            Label {
                id: invited
                name: "FriendsInvitedText"
                position: Qt.point(0, -100)
                size: Qt.size(270, 40)
                bold: true
                fontSize: Theme.body + 2
                color: Theme.goldLight
            }
            Label {
                position: Qt.point(0, -170)
                size: Qt.size(260, 70)
                wrap: true
                fontSize: Theme.small
                color: Theme.textMuted
                text: "Friends who join with your code and recharge count"
            }
        }

        SceneObject {
            anchor: Qt.point(1, 1)
            pivot: Qt.point(1, 1)
            size: Qt.size(730, 496)

            // The code and the ways to share it.
            Label {
                anchor: Qt.point(0, 1)
                pivot: Qt.point(0, 1)
                position: Qt.point(6, 0)
                size: Qt.size(300, 30)
                horizontalAlignment: Text.AlignLeft
                fontSize: Theme.small
                color: Theme.textMuted
                text: "Your referral code"
            }
            Picture {
                anchor: Qt.point(0, 1)
                pivot: Qt.point(0, 1)
                position: Qt.point(0, -32)
                size: Qt.size(380, 80)
                border: 20
                sprite: Theme.art("common/input_focus")
                Label {
                    id: code
                    name: "CodeText"
                    fill: true
                    size: Qt.size(-100, 0)
                    position: Qt.point(-36, 0)
                    display: true
                    fontSize: Theme.heading + 4
                    color: Theme.gold
                }
                IconButton {
                    id: copy
                    name: "CopyButton"
                    anchor: Qt.point(1, 0.5)
                    pivot: Qt.point(1, 0.5)
                    position: Qt.point(-6, 0)
                    size: Qt.size(68, 68)
                    plate: false
                    icon: "common/icon_copy"
                }
            }
            IconButton {
                id: whatsapp
                name: "WhatsappButton"
                anchor: Qt.point(1, 1)
                pivot: Qt.point(1, 1)
                position: Qt.point(-236, -32)
                size: Qt.size(80, 80)
                icon: "common/icon_share"
            }
            KitButton {
                id: share
                name: "ShareButton"
                anchor: Qt.point(1, 1)
                pivot: Qt.point(1, 1)
                position: Qt.point(0, -28)
                size: Qt.size(220, 88)
                text: "Share"
            }

            // The three tiers along the bar.
            Picture {
                anchor: Qt.point(0.5, 1)
                pivot: Qt.point(0.5, 0.5)
                position: Qt.point(0, -216)
                size: Qt.size(600, 28)
                border: 14
                sprite: Theme.art("common/progress_track")
                Picture { id: fill; name: "ProgressFill"; fill: true; border: 14; fillAmount: 0; sprite: Theme.art("common/progress_fill") }
            }
            Tier { id: tier1; anchor: Qt.point(0.5, 1); position: Qt.point(-300 + 600 / 3, -216) }
            Tier { id: tier2; anchor: Qt.point(0.5, 1); position: Qt.point(-300 + 2 * 600 / 3, -216) }
            Tier { id: tier3; anchor: Qt.point(0.5, 1); position: Qt.point(300 - 14, -216) }

            Picture {
                anchor: Qt.point(0.5, 0)
                pivot: Qt.point(0.5, 0)
                size: Qt.size(730, 170)
                border: 24
                sprite: Theme.art("common/panel_inner")
                Label {
                    id: rules
                    name: "RulesText"
                    fill: true
                    size: Qt.size(-40, -24)
                    wrap: true
                    horizontalAlignment: Text.AlignLeft
                    fontSize: Theme.small
                    color: Theme.text
                }
            }
        }
    }
}
