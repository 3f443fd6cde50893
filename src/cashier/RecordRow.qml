import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// One record: order number, amount, time, and the state on its coloured pill. The order number is what a
// player quotes to support, so it shows whole, on two lines where one is too short.
Picture {
    id: root
    size: Qt.size(0, 72)
    border: 20
    sprite: Theme.art("common/row")
    readonly property string state: status.text.toUpperCase()

    Label {
        name: "OrderNumberText"
        anchorMin: Qt.point(0, 0)
        anchorMax: Qt.point(0.33, 1)
        size: Qt.size(-32, -8)
        position: Qt.point(14, 0)
        horizontalAlignment: Text.AlignLeft
        wrap: true
        fontSize: Theme.small
    }
    Label {
        name: "AmountText"
        anchorMin: Qt.point(0.33, 0)
        anchorMax: Qt.point(0.47, 1)
        size: Qt.size(-12, 0)
        horizontalAlignment: Text.AlignRight
        bold: true
        fontSize: Theme.body
        color: Theme.money
    }
    Label {
        name: "TimeText"
        anchorMin: Qt.point(0.47, 0)
        anchorMax: Qt.point(0.72, 1)
        size: Qt.size(-12, 0)
        fontSize: Theme.small
        color: Theme.textMuted
    }
    Picture {
        name: "StatusPill"
        anchor: Qt.point(0.86, 0.5)
        size: Qt.size(200, 40)
        border: 18
        // Red is for a state that went wrong; a text that names no state, such as a kind of bonus, is a tag.
        sprite: Theme.art(/^(SUCCESS|COMPLETED|BONUS)$/.test(root.state) ? "cashier/status_success"
                          : /^(PENDING|PROCESSING)$/.test(root.state) ? "cashier/status_pending"
                          : /^(FAILED|CANCELLED|REJECTED|EXPIRED|DECLINED)$/.test(root.state) ? "cashier/status_failed"
                          : "cashier/status_kind")
        Label {
            id: status
            name: "StatusText"
            fill: true
            size: Qt.size(-16, 0)
            bold: true
            fontSize: Theme.small
        }
    }
}
