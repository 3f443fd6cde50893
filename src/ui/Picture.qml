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
    // A tint goes through a shader, which the software renderer has not: there the picture shows untinted.
    readonly property bool tinted: !solid && (color.r < 1 || color.g < 1 || color.b < 1)
                                   && GraphicsInfo.api !== GraphicsInfo.Software

    // Only the way of drawing in use is made, and none while there is no picture to draw: a scene holds hundreds
    // of pictures, and one made from code is given its colour and its picture after it is made.
    // qmllint disable unqualified
    Loader {
        sourceComponent: root.solid ? solidWay : String(root.sprite) === "" ? null : root.sliced ? slicedWay
                         : root.tinted ? tintedWay : root.filled ? filledWay : wholeWay
        opacity: root.solid ? 1 : root.color.a
        visible: opacity > 0
    }

    Component {
        id: wholeWay
        Image {
            width: root.width
            height: root.height
            source: Theme.shown(root.sprite)
            fillMode: root.preserveAspect ? Image.PreserveAspectFit : Image.Stretch
            smooth: root.smooth
            // Smaller steps of the picture only where it is drawn well below its own size, as a small avatar.
            mipmap: width > 0 && sourceSize.width / (PictureScale.sharp ? 2 : 1) > width * 1.5
        }
    }

    // Nine-sliced; a fill amount below 1 shows its left share, as a bar.
    Component {
        id: slicedWay
        Item {
            width: root.width * root.fillAmount
            height: root.height
            clip: root.fillAmount < 1
            BorderImage {
                source: Theme.shownSliced(root.sprite)
                width: root.width
                height: root.height
                border { left: root.borderLeft; right: root.borderRight; top: root.borderTop; bottom: root.borderBottom }
                smooth: root.smooth
                // Sliced, a tinted picture is drawn once into a texture of its own and tinted from there.
                layer.enabled: root.tinted
                // qmllint disable type
                layer.textureSize: PictureScale.sharp ? Qt.size(width * 2, height * 2) : Qt.size(width, height)
                // qmllint enable type
                layer.effect: Tint { tint: root.color }
            }
        }
    }

    // Whole or filled from the left, tinted: the shader draws the picture's own texture, where it is painted.
    Component {
        id: tintedWay
        Item {
            width: root.width * (root.filled ? root.fillAmount : 1)
            height: root.height
            clip: root.filled
            Image {
                id: picture
                width: root.width
                height: root.height
                visible: false
                source: Theme.shown(root.sprite)
                fillMode: root.preserveAspect ? Image.PreserveAspectFit : Image.Stretch
                smooth: root.smooth
                mipmap: width > 0 && sourceSize.width / (PictureScale.sharp ? 2 : 1) > width * 1.5
            }
            Tint {
                x: (picture.width - picture.paintedWidth) / 2
                y: (picture.height - picture.paintedHeight) / 2
                width: picture.paintedWidth
                height: picture.paintedHeight
                source: picture
                tint: root.color
            }
        }
    }

    component Tint: ShaderEffect {
        property var source
        property color tint
        supportsAtlasTextures: true
        fragmentShader: "qrc:/Zorvik/Ui/shaders/Tint.frag.qsb"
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
                source: Theme.shown(root.sprite)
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
