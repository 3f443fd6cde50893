import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Common
import Zorvik.Cashier

// The withdrawal panel with its rules and its bind-bank panel. The controller sits on this holder, which
// stays active, so that it lives as long as the scene; the three panels are shown and hidden on their own.
SceneObject {
    id: root
    name: "Withdrawal"
    fill: true
    property alias manager: controller
    property alias panel: withdrawal
    property CommonErrorPopup messages

    ChipOutUIController {
        id: controller
        chipOutPanel: withdrawal
        chipOutCloseButton: withdrawal.closeButton
        chipBankButton: chipToBank
        totalBalanceText: total.figure
        withdrawableText: withdrawable.figure
        withdrawViaText: holder
        myAccountText: account
        addBankButton: addBank
        amountInput: amountField.input
        withdrawButton: withdraw
        rulesButton: rules
        withdrawalRulesPanel: rulesPanel
        withdrawalRulesCloseButton: rulesPanel.closeButton
        commonErrorPopup: root.messages
        bindBankPanel: bindBank
        bindBankCloseButton: bindBank.closeButton
        accountNumberInput: accountField.input
        userNameInput: nameField.input
        ifscCodeInput: ifscField.input
        emailInput: emailField.input
        bankDropdown: bankList
        saveButton: save
    }

    // Withdrawal --------------------------------------------------------------------------------------------
    Panel {
        id: withdrawal
        name: "ChipOutPanel"
        title: "Withdraw"
        bodySize: Qt.size(1200, 640)
        closeHides: false
        active: false

        Tab {
            id: chipToBank
            name: "ChipBankButton"
            anchor: Qt.point(0, 1)
            position: Qt.point(125, -40)
            size: Qt.size(250, 80)
            text: "To Bank"
            icon: "cashier/icon_bank"
            selected: true
            plainSprite: Theme.art("common/tab_on")
        }
        KitButton {
            id: rules
            name: "RulesButton"
            anchor: Qt.point(0, 0)
            pivot: Qt.point(0, 0)
            position: Qt.point(0, 8)
            size: Qt.size(226, 80)
            kind: "secondary"
            text: "Rules"
            fontSize: Theme.body + 2
        }

        Picture {
            name: "Well"
            anchorMin: Qt.point(0, 0)
            anchorMax: Qt.point(1, 1)
            pivot: Qt.point(1, 0.5)
            size: Qt.size(-266, 0)
            border: 24
            sprite: Theme.art("common/panel_inner")

            // The bound account on its card.
            Picture {
                anchor: Qt.point(0, 1)
                pivot: Qt.point(0, 1)
                position: Qt.point(30, -30)
                size: Qt.size(400, 234)
                sprite: Theme.art("cashier/bank_card")
                Label {
                    anchor: Qt.point(0, 0)
                    pivot: Qt.point(0, 0)
                    position: Qt.point(28, 96)
                    size: Qt.size(300, 26)
                    horizontalAlignment: Text.AlignLeft
                    text: "WITHDRAW VIA"
                    fontSize: Theme.small
                    color: Theme.goldLight
                }
                Label {
                    id: holder
                    name: "WithdrawViaText"
                    anchor: Qt.point(0, 0)
                    pivot: Qt.point(0, 0)
                    position: Qt.point(28, 62)
                    size: Qt.size(344, 34)
                    horizontalAlignment: Text.AlignLeft
                    display: true
                    fontSize: Theme.heading - 4
                    text: "Nothing at all"
                }
                Label {
                    id: account
                    name: "MyAccountText"
                    anchor: Qt.point(0, 0)
                    pivot: Qt.point(0, 0)
                    position: Qt.point(28, 22)
                    size: Qt.size(344, 34)
                    horizontalAlignment: Text.AlignLeft
                    bold: true
                    fontSize: Theme.body + 2
                    color: Theme.goldLight
                    text: "Nothing at all"
                }
            }
            KitButton {
                id: addBank
                name: "AddBankButton"
                anchor: Qt.point(0, 0)
                pivot: Qt.point(0, 0)
                position: Qt.point(30, 40)
                size: Qt.size(400, 84)
                kind: "secondary"
                text: "Bind Bank Account"
            }

            // Balances, the amount and the button.
            SceneObject {
                anchorMin: Qt.point(1, 0)
                anchorMax: Qt.point(1, 1)
                pivot: Qt.point(1, 0.5)
                position: Qt.point(-30, 0)
                size: Qt.size(380, -60)
                LayoutGroup { arrangement: LayoutGroup.Vertical; spacing: 14; stretchAcross: true }
                BalanceLine { id: total; caption: "Total balance" }
                BalanceLine { id: withdrawable; caption: "Withdrawable"; figureColor: Theme.money }
                FormField {
                    id: amountField
                    caption: "Amount to withdraw (₹)"
                    placeholder: "Whole rupees"
                    size: Qt.size(0, 112)
                }
                KitButton {
                    id: withdraw
                    name: "WithdrawButton"
                    size: Qt.size(0, 88)
                    text: "Withdraw"
                }
            }
        }
    }

    // Rules -------------------------------------------------------------------------------------------------
    Panel {
        id: rulesPanel
        name: "WithdrawalRulesPanel"
        title: "Withdrawal Rules"
        bodySize: Qt.size(900, 560)
        closeHides: false
        active: false
        SceneObject {
            fill: true
            size: Qt.size(-40, -20)
            LayoutGroup { arrangement: LayoutGroup.Vertical; spacing: 12; stretchAcross: true; paddingTop: 8 }
            Repeater {
                model: [
                    "Deposits and winnings can be withdrawn; bonus money stays in play.",
                    "The least you can withdraw at a time is ₹100, in whole rupees.",
                    "Money is paid to the bank account bound here, in the account holder's name.",
                    "A request shows as PENDING in your records until the bank has it.",
                    "Send one request at a time, and look in your records before asking again."
                ]
                Picture {
                    id: rule
                    required property string modelData
                    required property int index
                    size: Qt.size(0, 72)
                    border: 20
                    sprite: Theme.art("common/row")
                    Label {
                        anchor: Qt.point(0, 0.5)
                        pivot: Qt.point(0, 0.5)
                        position: Qt.point(22, 0)
                        size: Qt.size(40, 40)
                        text: String(rule.index + 1)
                        display: true
                        fontSize: Theme.heading
                        color: Theme.gold
                    }
                    Label {
                        anchor: Qt.point(0, 0.5)
                        pivot: Qt.point(0, 0.5)
                        position: Qt.point(76, 0)
                        size: Qt.size(rule.width - 100, 60)
                        horizontalAlignment: Text.AlignLeft
                        wrap: true
                        text: rule.modelData
                        fontSize: Theme.body
                    }
                }
            }
        }
    }

    // Bind bank ---------------------------------------------------------------------------------------------
    Panel {
        id: bindBank
        name: "BindBankPanel"
        title: "Bind Bank Account"
        bodySize: Qt.size(1040, 600)
        closeHides: false
        active: false

        SceneObject {
            fill: true
            size: Qt.size(-40, -110)
            position: Qt.point(0, 50)
            FormField {
                id: accountField
                anchor: Qt.point(0, 1)
                pivot: Qt.point(0, 1)
                caption: "Account number"
                placeholder: "8 to 20 digits"
            }
            FormField {
                id: nameField
                anchor: Qt.point(0, 1)
                pivot: Qt.point(0, 1)
                position: Qt.point(0, -130)
                caption: "Account holder's name"
                placeholder: "As the bank has it"
            }
            FormField {
                id: ifscField
                anchor: Qt.point(0, 1)
                pivot: Qt.point(0, 1)
                position: Qt.point(0, -260)
                caption: "IFSC code"
                placeholder: "ABCD0123456"
            }
            SceneObject {
                anchor: Qt.point(1, 1)
                pivot: Qt.point(1, 1)
                size: Qt.size(440, 112)
                Label {
                    anchorMin: Qt.point(0, 1)
                    anchorMax: Qt.point(1, 1)
                    pivot: Qt.point(0.5, 1)
                    size: Qt.size(-8, 32)
                    horizontalAlignment: Text.AlignLeft
                    text: "Bank"
                    fontSize: Theme.small
                    bold: true
                    color: Theme.goldLight
                }
                Dropdown {
                    id: bankList
                    name: "BankDropdown"
                    anchorMin: Qt.point(0, 0)
                    anchorMax: Qt.point(1, 0)
                    pivot: Qt.point(0.5, 0)
                    size: Qt.size(0, 72)
                    z: 10
                }
            }
            FormField {
                id: emailField
                anchor: Qt.point(1, 1)
                pivot: Qt.point(1, 1)
                position: Qt.point(0, -130)
                caption: "E-mail"
                placeholder: "name@example.com"
            }
        }
        KitButton {
            id: save
            name: "SaveButton"
            anchor: Qt.point(1, 0)
            pivot: Qt.point(1, 0)
            position: Qt.point(-20, 0)
            size: Qt.size(440, 88)
            text: "Save"
        }
    }
}
