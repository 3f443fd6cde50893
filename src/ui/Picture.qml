import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A picture of the kit. Pictures are made at twice their size; a nine-sliced one keeps a border of
// `border` canvas units while its middle stretches.
PictureBase {
    id: root
    property int border: 0
    property int borderLeft: border
    property int borderRight: border
    property int borderTop: border
    property int borderBottom: border
    property bool smooth: true
    property bool solid: false   // no picture: a plain rectangle of `color`

    Image {
        anchors.fill: parent
        visible: root.borderLeft + root.borderRight + root.borderTop + root.borderBottom === 0 && root.fillAmount >= 1
        source: visible ? root.sprite : ""
        fillMode: root.preserveAspect ? Image.PreserveAspectFit : Image.Stretch
        smooth: root.smooth
        mipmap: true
        asynchronous: false
    }

    // Nine-sliced; a fill amount below 1 shows its left share, as a bar.
    Item {
        visible: root.borderLeft + root.borderRight + root.borderTop + root.borderBottom > 0
        width: root.width * root.fillAmount
        height: root.height
        clip: root.fillAmount < 1
        BorderImage {
            source: parent.visible ? root.sprite : ""
            width: root.width * 2
            height: root.height * 2
            scale: 0.5
            transformOrigin: Item.TopLeft
            border { left: root.borderLeft * 2; right: root.borderRight * 2; top: root.borderTop * 2; bottom: root.borderBottom * 2 }
            smooth: root.smooth
        }
    }

    // Filled from the left, as a bar or a countdown.
    Item {
        visible: root.borderLeft + root.borderRight + root.borderTop + root.borderBottom === 0 && root.fillAmount < 1
        width: root.width * root.fillAmount
        height: root.height
        clip: true
        Image {
            width: root.width
            height: root.height
            source: parent.visible ? root.sprite : ""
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
