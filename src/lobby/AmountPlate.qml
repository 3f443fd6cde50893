import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// An amount in the lobby header: a sunken pill with its coin or gift, the figure, and a caption above.
Picture {
    id: root
    property string caption
    property string icon
    property alias amount: figure
    size: Qt.size(240, 56)
    border: 26
    sprite: Theme.art("common/amount_plate")

    Picture {
        anchor: Qt.point(0, 0.5)
        pivot: Qt.point(0, 0.5)
        position: Qt.point(4, 0)
        size: Qt.size(44, 44)
        preserveAspect: true
        sprite: Theme.art(root.icon)
    }
    Label {
        id: figure
        anchor: Qt.point(0, 0.5)
        pivot: Qt.point(0, 0.5)
        position: Qt.point(56, 0)
        size: Qt.size(root.width - 56 - 64, 44)
        horizontalAlignment: Text.AlignLeft
        bold: true
        fontSize: 26
        color: Theme.money
        text: "0"
    }
    Label {
        anchor: Qt.point(0, 1)
        pivot: Qt.point(0, 0)
        position: Qt.point(18, 2)
        size: Qt.size(200, 22)
        horizontalAlignment: Text.AlignLeft
        text: root.caption
        fontSize: Theme.small
        color: Theme.textMuted
    }
}
