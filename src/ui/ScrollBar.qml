import QtQuick
import Zorvik.Ui

// The kit's sign that a list or a text scrolls: a thin track with a gold thumb that shows how much is in view
// and where. Shown only while its flickable holds more than it shows.
Rectangle {
    id: root
    required property Flickable flickable
    readonly property bool scrolls: flickable.contentHeight > flickable.height + 1
    visible: scrolls
    width: 6
    radius: 3
    color: Qt.rgba(1, 1, 1, 0.10)
    Rectangle {
        width: parent.width
        radius: 3
        color: Theme.gold
        height: Math.max(32, root.height * Math.min(1, root.flickable.visibleArea.heightRatio))
        y: Math.max(0, Math.min(root.height - height, root.flickable.visibleArea.yPosition * root.height))
    }
}
