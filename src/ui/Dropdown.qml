pragma ComponentBehavior: Bound
import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A dropdown of the kit: a well like an input with the chosen text and a chevron; a tap lays the list of
// options under it, the chosen one marked in gold. A press outside the list closes it and goes on to what it
// pressed; a tap on the well closes it again.
DropdownBase {
    id: root
    property int fontSize: Theme.body
    property int rowHeight: 64
    property int shownRows: 5
    size: Qt.size(420, 72)
    // The list stands outside the well's panel while open: it goes when the panel does.
    onVisibleChanged: if (!visible && list.opened) list.close()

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
        text: "\u25BC"
        color: Theme.gold
        font.family: Theme.bodyFont
        font.pixelSize: root.fontSize - 8
        rotation: list.opened ? 180 : 0
    }
    TapHandler { onTapped: list.opened ? list.close() : root.interactable && list.open() }

    // The list lies over everything on the canvas, as a menu does: while open it stands in the canvas itself,
    // just under the well and at the well's scale, so that no panel clips it and nothing drawn later covers it.
    Item {
        id: list
        property bool opened: false
        visible: opened
        z: 1000
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0

        function open() {
            let canvas = root
            while (canvas.parent && canvas.parent !== root.Window.contentItem)
                canvas = canvas.parent
            parent = canvas
            const foot = root.mapToItem(canvas, 0, root.height + 6)
            const scaled = root.mapToItem(canvas, root.width, 0).x - root.mapToItem(canvas, 0, 0).x
            box.x = foot.x
            box.y = foot.y
            box.scale = root.width > 0 ? scaled / root.width : 1
            opened = true
            rows.positionViewAtIndex(root.value, ListView.Center)
        }
        function close() {
            opened = false
            parent = root
        }

        Shortcut { sequence: "Esc"; enabled: list.opened; onActivated: list.close() }
        MouseArea {
            id: outside
            anchors.fill: parent
            // The well's own tap closes the list; a press anywhere else closes it at once.
            onPressed: (mouse) => {
                if (!root.contains(outside.mapToItem(root, mouse.x, mouse.y)))
                    list.close()
                mouse.accepted = false
            }
        }
        Rectangle {
            id: box
            transformOrigin: Item.TopLeft
            width: root.width
            height: Math.min(root.options.length, root.shownRows) * root.rowHeight + 12
            radius: 14
            color: Theme.groundDeep
            border.width: 2
            border.color: Theme.goldDark
            MouseArea { anchors.fill: parent }   // a press on the list's margin keeps it open
            ListView {
                id: rows
                anchors { fill: parent; margins: 6; rightMargin: bar.scrolls ? 18 : 6 }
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
            // More options than rows shown: the list says that it scrolls.
            ScrollBar {
                id: bar
                objectName: "ScrollBar"
                flickable: rows
                anchors { right: parent.right; rightMargin: 8; top: parent.top; topMargin: 12; bottom: parent.bottom; bottomMargin: 12 }
            }
        }
    }
}
