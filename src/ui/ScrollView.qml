import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A clipped, flickable view. Declare the content (one scene object) inside it; it moves into the flickable.
// A vertical view whose content is longer than it shows that it scrolls: a gold bar just outside its right
// edge, and, on a sunken well, the content fades into the well at an edge with more beyond it.
ScrollViewBase {
    id: root
    property bool vertical: true
    property bool well: false  // the view lies on the kit's sunken well
    readonly property bool scrolls: vertical && flick.contentHeight > flick.height + 1
    readonly property real contentX: flick.contentX  // how far a horizontal view has scrolled
    flickable: flick

    // At rest a view of whole entries shows them alone (ScrollViewBase.wholeEntries).
    Item {
        id: shown
        x: root.shownLeft
        width: root.shownRight - root.shownLeft
        height: root.height
        clip: true
        Flickable {
            id: flick
            x: -shown.x
            width: root.width
            height: root.height
            clip: true
            contentWidth: root.vertical ? width : contentItem.childrenRect.width
            contentHeight: root.vertical ? contentItem.childrenRect.height : height
            flickableDirection: root.vertical ? Flickable.VerticalFlick : Flickable.HorizontalFlick
            boundsBehavior: Flickable.DragOverBounds
        }
    }

    component Fade: Rectangle {
        id: fade
        property color edge
        property bool atTop
        anchors.left: parent.left
        anchors.right: parent.right
        height: Math.min(56, parent.height / 4)
        gradient: Gradient {
            GradientStop { position: 0; color: fade.atTop ? fade.edge : Qt.rgba(fade.edge.r, fade.edge.g, fade.edge.b, 0) }
            GradientStop { position: 1; color: fade.atTop ? Qt.rgba(fade.edge.r, fade.edge.g, fade.edge.b, 0) : fade.edge }
        }
    }
    Fade {
        objectName: "FadeTop"
        anchors.top: parent.top
        atTop: true
        edge: Theme.wellTop
        visible: root.well && root.scrolls && flick.contentY > 1
    }
    Fade {
        objectName: "FadeBottom"
        anchors.bottom: parent.bottom
        edge: Theme.wellBottom
        visible: root.well && root.scrolls && flick.contentY < flick.contentHeight - flick.height - 1
    }

    ScrollBar {
        objectName: "ScrollBar"
        flickable: flick
        visible: root.scrolls
        anchors.left: parent.right
        anchors.leftMargin: 4
        anchors.top: parent.top
        anchors.bottom: parent.bottom
    }
}
