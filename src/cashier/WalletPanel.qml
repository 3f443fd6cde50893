import QtQml as Qml
import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Common
import Zorvik.Cashier

// The wallet: the deposit page with its amounts and summary, and the support page. Tabs at the left, the
// page on a sunken well at the right. Works in any scene that gives it a records popup and a message box.
Panel {
    id: root
    name: "WalletPanel"
    title: "Wallet"
    bodySize: Qt.size(1200, 640)
    closeHides: false
    property alias manager: controller
    property RecordPanelManager records
    property CommonErrorPopup messages
    property ManualPaymentWebView payment

    WalletPanelManager {
        id: controller
        walletPanel: root
        depositPage: deposit
        whatsAppPage: support
        closeButton: root.closeButton
        depositMenuButton: depositTab
        whatsAppMenuButton: supportTab
        activeMenuSprite: Theme.art("common/tab_on")
        inactiveMenuSprite: Theme.art("common/tab_off")
        activeButtonWidth: 250
        inactiveButtonWidth: 226
        activeButtonPosX: 125
        inactiveButtonPosX: 113
        walletBalanceText: balance
        amountGrid: grid
        amountButtonTemplate: amountTemplate
        selectedChipImage: chip
        chipAmountText: chipAmount
        principalAmountText: principalLine.figure
        bonusAmountText: bonusLine.figure
        newAmountText: totalLine.figure
        addMoneyButton: addMoney
        recordButton: recordsButton
        recordPanelManager: root.records
        manualPaymentWebView: root.payment
        commonErrorPopup: root.messages
    }
    Qml.Component { id: amountTemplate; AmountButton {} }

    // Tabs --------------------------------------------------------------------------------------------------
    Tab {
        id: depositTab
        name: "DepositMenuButton"
        anchor: Qt.point(0, 1)
        position: Qt.point(125, -40)
        size: Qt.size(250, 80)
        text: "Deposit"
        icon: "common/icon_add"
    }
    Tab {
        id: supportTab
        name: "WhatsAppMenuButton"
        anchor: Qt.point(0, 1)
        position: Qt.point(113, -132)
        size: Qt.size(226, 80)
        text: "Support"
        icon: "lobby/nav_support"
    }
    KitButton {
        id: recordsButton
        name: "RecordButton"
        anchor: Qt.point(0, 0)
        pivot: Qt.point(0, 0)
        position: Qt.point(0, 8)
        size: Qt.size(226, 80)
        kind: "secondary"
        text: "Records"
        fontSize: Theme.body + 2
    }

    // Pages -------------------------------------------------------------------------------------------------
    Picture {
        name: "Well"
        anchorMin: Qt.point(0, 0)
        anchorMax: Qt.point(1, 1)
        pivot: Qt.point(1, 0.5)
        size: Qt.size(-266, 0)
        position: Qt.point(0, 0)
        border: 24
        sprite: Theme.art("common/panel_inner")

        SceneObject {
            id: deposit
            name: "DepositPage"
            fill: true

            // The balance, along the top.
            Picture {
                anchor: Qt.point(0, 1)
                pivot: Qt.point(0, 1)
                position: Qt.point(28, -22)
                size: Qt.size(300, 56)
                border: 26
                sprite: Theme.art("common/amount_plate")
                Picture {
                    anchor: Qt.point(0, 0.5)
                    pivot: Qt.point(0, 0.5)
                    position: Qt.point(4, 0)
                    size: Qt.size(44, 44)
                    sprite: Theme.art("common/icon_coin")
                }
                Label {
                    id: balance
                    name: "WalletBalanceText"
                    anchor: Qt.point(0, 0.5)
                    pivot: Qt.point(0, 0.5)
                    position: Qt.point(58, 0)
                    size: Qt.size(230, 44)
                    horizontalAlignment: Text.AlignLeft
                    bold: true
                    fontSize: 28
                    color: Theme.money
                    text: "0"
                }
            }
            Label {
                anchor: Qt.point(0, 1)
                pivot: Qt.point(0, 1)
                position: Qt.point(350, -30)
                size: Qt.size(300, 40)
                horizontalAlignment: Text.AlignLeft
                text: "Choose an amount to add"
                fontSize: Theme.body
                color: Theme.textMuted
            }

            // The amounts on offer.
            SceneObject {
                id: grid
                name: "AmountGrid"
                anchor: Qt.point(0, 1)
                pivot: Qt.point(0, 1)
                position: Qt.point(28, -104)
                size: Qt.size(544, 330)
                // Narrow enough that a bonus ribbon of the right column stays clear of the summary at 16:9.
                LayoutGroup {
                    arrangement: LayoutGroup.Cells
                    fixedColumns: 3
                    cellSize: Qt.size(172, 96)
                    spacing: 14
                }
            }

            // The summary of the choice.
            SceneObject {
                name: "Summary"
                anchorMin: Qt.point(1, 0)
                anchorMax: Qt.point(1, 1)
                pivot: Qt.point(1, 0.5)
                position: Qt.point(-24, 0)
                size: Qt.size(246, -40)

                Picture {
                    id: chip
                    name: "SelectedChipImage"
                    anchor: Qt.point(0.5, 1)
                    pivot: Qt.point(0.5, 1)
                    position: Qt.point(0, 0)
                    size: Qt.size(112, 112)
                    sprite: Theme.art("cashier/deposit_chip")
                }
                Label {
                    id: chipAmount
                    name: "ChipAmountText"
                    anchor: Qt.point(0.5, 1)
                    pivot: Qt.point(0.5, 1)
                    position: Qt.point(0, -116)
                    size: Qt.size(240, 50)
                    display: true
                    fontSize: Theme.title
                    color: Theme.goldLight
                    text: "0"
                }
                SceneObject {
                    anchor: Qt.point(0.5, 1)
                    pivot: Qt.point(0.5, 1)
                    position: Qt.point(0, -176)
                    size: Qt.size(240, 122)
                    LayoutGroup { arrangement: LayoutGroup.Vertical; spacing: 4; stretchAcross: true }
                    SummaryLine { id: principalLine; caption: "Amount" }
                    SummaryLine { id: bonusLine; caption: "Bonus"; figureColor: Theme.gold }
                    Picture { size: Qt.size(0, 2); solid: true; color: "#553B1450" }
                    SummaryLine { id: totalLine; caption: "You get"; figureColor: Theme.money }
                }
                KitButton {
                    id: addMoney
                    name: "AddMoneyButton"
                    anchor: Qt.point(0.5, 0)
                    pivot: Qt.point(0.5, 0)
                    position: Qt.point(0, 0)
                    size: Qt.size(240, 84)
                    text: "Add Money"
                }
            }
        }

        SceneObject {
            id: support
            name: "WhatsAppPage"
            fill: true
            active: false

            Picture {
                anchor: Qt.point(0, 0.5)
                pivot: Qt.point(0, 0.5)
                position: Qt.point(48, 10)
                size: Qt.size(288, 240)
                preserveAspect: true
                sprite: Theme.art("cashier/art_support")
            }
            SceneObject {
                anchorMin: Qt.point(0, 0)
                anchorMax: Qt.point(1, 1)
                pivot: Qt.point(1, 0.5)
                position: Qt.point(-40, 0)
                size: Qt.size(-420, -120)
                LayoutGroup { arrangement: LayoutGroup.Vertical; spacing: 14; stretchAcross: true; align: LayoutGroup.Center }
                Label {
                    size: Qt.size(0, 52)
                    horizontalAlignment: Text.AlignLeft
                    text: "How to reach support"
                    display: true
                    fontSize: Theme.heading + 4
                    color: Theme.gold
                }
                Label {
                    size: Qt.size(0, 140)
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignTop
                    wrap: true
                    // The ways to write to the team and its hours are the service's own: they come with its
                    // contact text.
                    text: "A question about a deposit, a withdrawal or a bonus? In the lobby, open Settings, then Contact, for the ways to write to our support team."
                    fontSize: Theme.body
                }
                Label {
                    size: Qt.size(0, 60)
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignTop
                    wrap: true
                    text: "Keep your player ID and the order number from your records at hand."
                    fontSize: Theme.small
                    color: Theme.textMuted
                }
            }
        }
    }
}
