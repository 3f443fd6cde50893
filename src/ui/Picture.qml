import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A picture of the kit. Pictures are made at their size in canvas units, and at twice it for denser screens
// (`Theme.shown` picks); a nine-sliced one keeps a border of `border` units while its middle stretches.
PictureBase {
    id: root
    property int border: 0
    property int borderLeft: border
    property int borderRight: border
    property int borderTop: border
    property int borderBottom: border
    property bool smooth: true
    property bool solid: false   // no picture: a plain rectangle of `color`
    // One of the three ways of drawing loads the picture; the others hold none.
    readonly property bool sliced: borderLeft + borderRight + borderTop + borderBottom > 0
    readonly property bool filled: !sliced && fillAmount < 1

    Image {
        anchors.fill: parent
        visible: !root.sliced && !root.filled
        source: !root.sliced && !root.filled ? Theme.shown(root.sprite) : ""
        fillMode: root.preserveAspect ? Image.PreserveAspectFit : Image.Stretch
        smooth: root.smooth
        // Smaller steps of the picture only where it is drawn well below its own size, as a small avatar.
        mipmap: width > 0 && sourceSize.width / (PictureScale.sharp ? 2 : 1) > width * 1.5
    }

    // Nine-sliced; a fill amount below 1 shows its left share, as a bar.
    Item {
        visible: root.sliced
        width: root.width * root.fillAmount
        height: root.height
        clip: root.fillAmount < 1
        BorderImage {
            source: root.sliced ? Theme.shownSliced(root.sprite) : ""
            width: root.width
            height: root.height
            border { left: root.borderLeft; right: root.borderRight; top: root.borderTop; bottom: root.borderBottom }
            smooth: root.smooth
        }
    }

    // Filled from the left, as a bar or a countdown.
    Item {
        visible: root.filled
        width: root.width * root.fillAmount
        height: root.height
        clip: true
        Image {
            width: root.width
            height: root.height
            source: root.filled ? Theme.shown(root.sprite) : ""
            fillMode: root.preserveAspect ? Image.PreserveAspectFit : Image.Stretch
            smooth: root.smooth
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: root.solid
        color: root.color
    }
}
