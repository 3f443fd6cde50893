import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A clipped, flickable view. Declare the content (one scene object) inside it; it moves into the flickable.
ScrollViewBase {
    id: root
    property bool vertical: true
    clip: true
    flickable: flick

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: root.vertical ? width : contentItem.childrenRect.width
        contentHeight: root.vertical ? contentItem.childrenRect.height : height
        flickableDirection: root.vertical ? Flickable.VerticalFlick : Flickable.HorizontalFlick
        boundsBehavior: Flickable.DragOverBounds
    }
}
