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

    Column {
        id: lines
        anchors.centerIn: parent
        scale: Math.min(1, root.width / Math.max(1, implicitWidth), root.height / Math.max(1, implicitHeight))
        Repeater {
            model: root.shownText.split("\n").slice(root.firstLine)
            Row {
                id: line
                required property string modelData
                // qmllint disable unqualified
                anchors.horizontalCenter: lines.horizontalCenter
                Repeater {
                    model: line.modelData.length
                    Text {
                        required property int index
                        readonly property string glyph: line.modelData.charAt(index)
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
