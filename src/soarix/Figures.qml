import QtQuick
import Zorvik.Ui
import Zorvik.Soarix

// A label in the display face for figures that count: each digit takes the same cell, so that a climbing
// multiplier or a running countdown stands still while its digits change. Other characters keep their own
// width; a "\n" starts a new line, and lines before `firstLine` are left to a picture that carries them. The
// text shrinks to fit rather than leave its rectangle.
LabelBase {
    id: root
    property int fontSize: 40
    property bool bold: false
    property int firstLine: 0
    size: Qt.size(200, 40)
    keepClear: true  // a figure that counts is one the eye looks for

    FontMetrics {
        id: metrics
        font.family: Theme.displayFont
        font.pixelSize: root.fontSize
        font.bold: root.bold
    }
    // The widest digit's advance: every digit is set in a cell of this width.
    readonly property real digitCell: {
        let widest = 0
        for (const digit of "0123456789")
            widest = Math.max(widest, metrics.advanceWidth(digit))
        return Math.ceil(widest)
    }

    // Lines and characters are counted, not listed, so that a new figure of the same length only changes the
    // characters' texts and makes no new items.
    readonly property var shownLines: root.shownText.split("\n").slice(root.firstLine)
    // The size of the characters as they are drawn, within the rectangle.
    readonly property real shownWidth: lines.width * lines.scale
    readonly property real shownHeight: lines.height * lines.scale

    Column {
        id: lines
        anchors.centerIn: parent
        scale: Math.min(1, root.width / Math.max(1, implicitWidth), root.height / Math.max(1, implicitHeight))
        Repeater {
            model: root.shownLines.length
            Row {
                id: line
                required property int index
                // qmllint disable unqualified
                readonly property string characters: root.shownLines[index] ?? ""
                anchors.horizontalCenter: lines.horizontalCenter
                Repeater {
                    model: line.characters.length
                    Text {
                        required property int index
                        readonly property string glyph: line.characters.charAt(index)
                        width: glyph >= "0" && glyph <= "9" ? root.digitCell : implicitWidth
                        horizontalAlignment: Text.AlignHCenter
                        text: glyph
                        color: root.color
                        font: metrics.font
                        // Bitmap glyphs stay sharp under the flattened transform that a pulse leaves on an
                        // object; distance-field glyphs go soft under it.
                        renderType: Text.NativeRendering
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
