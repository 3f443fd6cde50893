import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// One record: order number, amount, time, and the state on its coloured pill.
Picture {
    id: root
    size: Qt.size(0, 72)
    border: 20
    sprite: Theme.art("common/row")
    readonly property string state: status.text.toUpperCase()

    Label {
        name: "OrderNumberText"
        anchorMin: Qt.point(0, 0)
        anchorMax: Qt.point(0.3, 1)
        size: Qt.size(-36, 0)
        position: Qt.point(14, 0)
        horizontalAlignment: Text.AlignLeft
        fontSize: Theme.small
    }
    Label {
        name: "AmountText"
        anchorMin: Qt.point(0.3, 0)
        anchorMax: Qt.point(0.46, 1)
        size: Qt.size(-12, 0)
        horizontalAlignment: Text.AlignRight
        bold: true
        fontSize: Theme.body
        color: Theme.money
    }
    Label {
        name: "TimeText"
        anchorMin: Qt.point(0.46, 0)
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
        sprite: Theme.art(root.state === "SUCCESS" || root.state === "BONUS" || root.state === "COMPLETED"
                          ? "cashier/status_success"
                          : root.state === "PENDING" || root.state === "PROCESSING" ? "cashier/status_pending"
                                                                                    : "cashier/status_failed")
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
