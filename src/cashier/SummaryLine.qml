import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A caption and its figure on one line of the deposit summary.
SceneObject {
    id: root
    property string caption
    property alias figure: value
    property color figureColor: Theme.text
    size: Qt.size(230, 34)

    Label {
        anchorMin: Qt.point(0, 0)
        anchorMax: Qt.point(0.5, 1)
        pivot: Qt.point(0, 0.5)
        size: Qt.size(0, 0)
        horizontalAlignment: Text.AlignLeft
        text: root.caption
        fontSize: Theme.small
        color: Theme.textMuted
    }
    Label {
        id: value
        anchorMin: Qt.point(0.4, 0)
        anchorMax: Qt.point(1, 1)
        size: Qt.size(0, 0)
        horizontalAlignment: Text.AlignRight
        bold: true
        fontSize: Theme.body
        color: root.figureColor
        text: "0"
    }
}
