pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zorvik.Engine
import Zorvik.Ui

// A dropdown of the kit: a well like an input with the chosen text and a chevron; a tap lays the list of
// options under it, the chosen one marked in gold. A tap outside the list closes it.
DropdownBase {
    id: root
    property int fontSize: Theme.body
    property int rowHeight: 64
    property int shownRows: 5
    size: Qt.size(420, 72)

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: "#AA0B0620"
        border.width: 2
        border.color: list.opened ? Theme.gold : "#665A3A8A"
    }
    Text {
        anchors { fill: parent; leftMargin: 22; rightMargin: 64 }
        verticalAlignment: Text.AlignVCenter
        text: root.shownText
        color: root.value > 0 ? Theme.text : Theme.textMuted
        font.family: Theme.bodyFont
        font.pixelSize: root.fontSize
        elide: Text.ElideRight
    }
    Text {
        anchors { right: parent.right; rightMargin: 22; verticalCenter: parent.verticalCenter }
        text: "\u25BE"
        color: Theme.gold
        font.pixelSize: root.fontSize + 6
        rotation: list.opened ? 180 : 0
    }
    TapHandler { onTapped: if (root.interactable) list.open() }

    Popup {
        id: list
        y: root.height + 6
        width: root.width
        height: Math.min(root.options.length, root.shownRows) * root.rowHeight + 12
        padding: 6
        modal: false
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        background: Rectangle {
            radius: 14
            color: Theme.groundDeep
            border.width: 2
            border.color: Theme.goldDark
        }
        ListView {
            id: rows
            anchors.fill: parent
            clip: true
            model: root.options
            currentIndex: root.value
            boundsBehavior: Flickable.StopAtBounds
            delegate: Item {
                id: row
                required property int index
                required property string modelData
                width: rows.width
                height: root.rowHeight
                Rectangle {
                    anchors { fill: parent; margins: 2 }
                    radius: 10
                    color: row.index === root.value ? "#553B1450" : (pick.pressed ? "#33FFFFFF" : "transparent")
                }
                Text {
                    anchors { fill: parent; leftMargin: 18; rightMargin: 18 }
                    verticalAlignment: Text.AlignVCenter
                    text: row.modelData
                    color: row.index === root.value ? Theme.goldLight : (row.index === 0 ? Theme.textMuted : Theme.text)
                    font.family: Theme.bodyFont
                    font.pixelSize: root.fontSize
                    elide: Text.ElideRight
                }
                // A mouse area takes the press, so that the tap ends here and not also on an input under the
                // list; a flick of the list still takes it over.
                MouseArea {
                    id: pick
                    anchors.fill: parent
                    onClicked: { root.ReportPick(row.index); list.close() }
                }
            }
        }
        onOpened: rows.positionViewAtIndex(root.value, ListView.Center)
    }
}
