import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A label of the kit. Its look is set here; its text lives in C++.
LabelBase {
    id: root
    property int fontSize: Theme.body
    property bool bold: false
    property bool display: false                 // the display face, for titles and big figures
    property int horizontalAlignment: Text.AlignHCenter
    property int verticalAlignment: Text.AlignVCenter
    property bool shrink: true                   // shrink a long text to fit rather than cut it
    property url plate                           // a nine-sliced plate behind the text, for text over busy pictures
    property int plateBorder: 20                 // the plate's border, and half its height
    readonly property alias contentHeight: shown.contentHeight  // of wrapped text, for views that grow with it
    // Titles and figures read at a glance (the display face, or 26 units and more: balances, the multiplier)
    // stay clear of the message popup.
    keepClear: display || fontSize >= 26
    font.family: display ? Theme.displayFont : Theme.bodyFont
    font.pixelSize: fontSize
    font.bold: bold
    smallestPixelSize: shrink && !wrap ? shown.minimumPixelSize : fontSize
    size: Qt.size(200, 40)

    // A nine-sliced picture behind the painted text, made only for a label that has one: a picture costs no
    // way of drawing that the scene has not already.
    Loader {
        active: String(root.plate) !== "" && shown.visible && shown.text !== ""
        // Within the label's width, so that a label placed clear of others keeps its plate clear too.
        width: Math.min(root.width, shown.contentWidth + 2 * root.plateBorder)
        x: root.horizontalAlignment === Text.AlignLeft ? 0
           : root.horizontalAlignment === Text.AlignRight ? root.width - width : (root.width - width) / 2
        y: (root.height - height) / 2
        height: root.plateBorder * 2
        // qmllint disable unqualified
        sourceComponent: Picture {
            fill: true
            sprite: root.plate
            border: root.plateBorder
        }
        // qmllint enable unqualified
    }

    Text {
        id: shown
        objectName: "ShownText"
        anchors.fill: parent
        visible: root.characterOffsets.length === 0
        text: root.shownText
        textFormat: root.rich ? Text.StyledText : Text.PlainText
        color: root.color
        font.family: root.font.family
        font.bold: root.font.bold
        font.pixelSize: root.cut ? root.smallestPixelSize : root.font.pixelSize
        horizontalAlignment: root.horizontalAlignment
        verticalAlignment: root.verticalAlignment
        wrapMode: root.wrap ? Text.Wrap : Text.NoWrap
        elide: root.wrap ? Text.ElideNone : Text.ElideRight
        fontSizeMode: root.shrink && !root.wrap && !root.cut ? Text.HorizontalFit : Text.FixedSize
        minimumPixelSize: Theme.small
    }

    // Text whose characters move one by one; made only while they do.
    Loader {
        anchors.centerIn: parent
        active: root.characterOffsets.length > 0
        // qmllint disable unqualified
        sourceComponent: Row {
            Repeater {
                model: root.text.length
                Text {
                    id: character
                    required property int index
                    text: root.text.charAt(index)
                    color: root.color
                    font: shown.font
                    transform: Translate { y: -(root.characterOffsets[character.index] || 0) }
                }
            }
        }
        // qmllint enable unqualified
    }
}
