pragma ComponentBehavior: Bound

import QtQuick

// Holds pictures decoded for as long as it is loaded, read once off the frame loop. A frame-by-frame animation
// shows each of its pictures for a moment only; one that nobody holds is let go, and decoded again on the main
// thread, inside a frame, at its next turn. A picture is found decoded only when it is asked for the same way:
// `preserveAspect` is that of the picture that shows them.
Item {
    id: root
    property list<url> sources
    property bool preserveAspect: false
    visible: false

    Repeater {
        model: root.sources
        Image {
            required property url modelData
            asynchronous: true
            source: Theme.shown(modelData)
            fillMode: root.preserveAspect ? Image.PreserveAspectFit : Image.Stretch
        }
    }
}
