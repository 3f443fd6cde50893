import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A balance of the withdrawal panel: its caption at the left, the coin and the figure on a sunken pill.
SceneObject {
    id: root
    property string caption
    property alias figure: value
    property color figureColor: Theme.text
    size: Qt.size(380, 60)

    Label {
        anchorMin: Qt.point(0, 0)
        anchorMax: Qt.point(0, 1)
        pivot: Qt.point(0, 0.5)
        size: Qt.size(150, 0)
        horizontalAlignment: Text.AlignLeft
        text: root.caption
        fontSize: Theme.small
        color: Theme.textMuted
    }
    Picture {
        anchorMin: Qt.point(0, 0)
        anchorMax: Qt.point(1, 1)
        pivot: Qt.point(1, 0.5)
        size: Qt.size(-150, -4)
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
            id: value
            anchorMin: Qt.point(0, 0)
            anchorMax: Qt.point(1, 1)
            size: Qt.size(-76, 0)
            position: Qt.point(24, 0)
            horizontalAlignment: Text.AlignRight
            bold: true
            fontSize: 26
            color: root.figureColor
            text: "0"
        }
    }
}
