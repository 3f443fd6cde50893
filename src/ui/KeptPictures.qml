pragma ComponentBehavior: Bound

import QtQuick

// Holds a frame-by-frame animation's pictures while the picture that shows them is shown, read off the frame
// loop. Each frame is shown for a moment only; one that nobody holds is let go, and read again at its next
// turn. Once the animation is hidden its frames go with it, and are read anew, side by side, at its next
// showing; an animation that plays in every round holds them throughout (`holding: true`), rather than read
// them all again each time. A picture is found held only when it is asked for the same way: `preserveAspect`
// is that of the picture that shows them.
Item {
    id: root
    property list<url> sources
    property bool preserveAspect: false
    property bool holding: parent !== null && parent.visible
    visible: false

    Repeater {
        model: root.holding ? root.sources : []
        Image {
            required property url modelData
            asynchronous: true
            source: Theme.shown(modelData)
            fillMode: root.preserveAspect ? Image.PreserveAspectFit : Image.Stretch
        }
    }
}
