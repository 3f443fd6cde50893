import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Common
import Zorvik.Cashier

// One deposit amount: a plate with its coin and figure, and a ribbon with the bonus when it has one.
ButtonBase {
    id: root
    name: "AmountButton"
    size: Qt.size(172, 96)

    AmountButtonItem {
        normalSprite: Theme.art("cashier/amount_button")
        selectedSprite: Theme.art("cashier/amount_button_selected")
    }
    ButtonClickAnimation {}

    Picture { name: "ButtonImage"; fill: true; sprite: Theme.art("cashier/amount_button") }
    Label {
        name: "AmountText"
        anchor: Qt.point(0, 0.5)
        pivot: Qt.point(0, 0.5)
        position: Qt.point(64, -2)
        size: Qt.size(100, 44)
        horizontalAlignment: Text.AlignLeft
        display: true
        fontSize: 32
    }
    Picture {
        name: "BonusBadgeImage"
        anchor: Qt.point(1, 1)
        pivot: Qt.point(1, 0.5)
        position: Qt.point(8, -4)
        size: Qt.size(84, 34)
        borderLeft: 14; borderRight: 14; borderTop: 8; borderBottom: 14
        sprite: Theme.art("cashier/bonus_tag")
        Label {
            name: "BonusText"
            fill: true
            size: Qt.size(-16, 0)
            position: Qt.point(4, 1)
            fontSize: Theme.small
            bold: true
        }
    }
}
