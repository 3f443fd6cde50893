import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A picture of the kit. Pictures are made at their size in canvas units, and at twice it for denser screens
// (`Theme.shown` picks); a nine-sliced one keeps a border of `border` units while its middle stretches.
// `color` multiplies the picture: white shows it as it is, another colour tints it, its alpha fades it.
PictureBase {
    id: root
    property int border: 0
    property int borderLeft: border
    property int borderRight: border
    property int borderTop: border
    property int borderBottom: border
    property bool smooth: true
    property bool solid: false   // no picture: a plain rectangle of `color`
    readonly property bool sliced: borderLeft + borderRight + borderTop + borderBottom > 0
    // Once filled below the whole, a picture keeps that way: a bar or a countdown goes back to full and down
    // again every round, and is not made anew each time.
    property bool filled: false
    onFillAmountChanged: filled = filled || (!sliced && fillAmount < 1)
    Component.onCompleted: filled = filled || (!sliced && fillAmount < 1)
    // A tint is made once, as the picture is decoded: a tinted picture is drawn as any other. Alpha goes to the
    // opacity, so that a fade never decodes the picture again.
    readonly property bool tinted: !solid && (color.r < 1 || color.g < 1 || color.b < 1)
    readonly property color tint: tinted ? Qt.rgba(color.r, color.g, color.b, 1) : "white"

    // Only the way of drawing in use is made, and none while there is no picture to draw: a scene holds hundreds
    // of pictures, and one made from code is given its colour and its picture after it is made.
    // qmllint disable unqualified
    Loader {
        sourceComponent: root.solid ? solidWay : String(root.sprite) === "" ? null : root.sliced ? slicedWay
                         : root.filled ? filledWay : wholeWay
        opacity: root.solid ? 1 : root.color.a
        visible: opacity > 0
    }

    Component {
        id: wholeWay
        Image {
            // Smaller steps of the picture only where it is drawn well below its own size, as a small avatar;
            // such a picture is asked for with them, as a texture of its own.
            readonly property bool reduced: PictureScale.Reduced(root.sprite, width)
            width: root.width
            height: root.height
            source: PictureScale.Shown(root.sprite, PictureScale.sharp, root.tint, reduced)
            fillMode: root.preserveAspect ? Image.PreserveAspectFit : Image.Stretch
            smooth: root.smooth
            mipmap: reduced
        }
    }

    // Nine-sliced; a fill amount below 1 shows its left share, as a bar.
    Component {
        id: slicedWay
        Item {
            width: root.width * root.fillAmount
            height: root.height
            clip: root.fillAmount < 1
            // Untinted, the larger file goes through Qt's own loader, which keeps the border in canvas units.
            // Tinted, it comes from the app's decoder at its pixel size: drawn at twice the size and the border,
            // and shown at half.
            readonly property real drawn: root.tinted && PictureScale.sharp ? 2 : 1
            BorderImage {
                source: root.tinted ? PictureScale.Shown(root.sprite, PictureScale.sharp, root.tint)
                                    : Theme.shownSliced(root.sprite)
                width: root.width * parent.drawn
                height: root.height * parent.drawn
                scale: 1 / parent.drawn
                transformOrigin: Item.TopLeft
                border {
                    left: root.borderLeft * parent.drawn
                    right: root.borderRight * parent.drawn
                    top: root.borderTop * parent.drawn
                    bottom: root.borderBottom * parent.drawn
                }
                smooth: root.smooth
                // Borders that leave no row or no column of the picture between them stretch its middle from
                // nothing: a gap across the picture. Its size in units is its implicit size, as its border's.
                readonly property bool noMiddle: status === Image.Ready
                    && (border.left + border.right >= implicitWidth || border.top + border.bottom >= implicitHeight)
                onNoMiddleChanged: if (noMiddle) console.warn("Nine-sliced picture " + root.sprite + " of "
                    + implicitWidth + "x" + implicitHeight + " with borders " + border.left + " " + border.top
                    + " " + border.right + " " + border.bottom + " has no middle to stretch")
            }
        }
    }

    // Filled from the left, as a bar or a countdown.
    Component {
        id: filledWay
        Item {
            width: root.width * root.fillAmount
            height: root.height
            clip: true
            Image {
                width: root.width
                height: root.height
                source: PictureScale.Shown(root.sprite, PictureScale.sharp, root.tint)
                fillMode: root.preserveAspect ? Image.PreserveAspectFit : Image.Stretch
                smooth: root.smooth
            }
        }
    }

    Component {
        id: solidWay
        Rectangle {
            width: root.width
            height: root.height
            color: root.color
        }
    }
    // qmllint enable unqualified
}
