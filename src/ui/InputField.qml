import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A text input of the kit: a dark well with a gold rim that lights up while it is edited.
InputFieldBase {
    id: root
    property int fontSize: Theme.body
    size: Qt.size(420, 72)

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: "#AA0B0620"
        border.width: 2
        border.color: root.focused ? Theme.gold : "#665A3A8A"
    }
    Text {
        anchors { fill: parent; leftMargin: 22; rightMargin: 22 }
        verticalAlignment: Text.AlignVCenter
        visible: edit.text.length === 0 && !edit.activeFocus
        text: root.placeholder
        color: Theme.textMuted
        font.family: Theme.bodyFont
        font.pixelSize: root.fontSize
        elide: Text.ElideRight
    }
    TextInput {
        id: edit
        anchors { fill: parent; leftMargin: 22; rightMargin: 22 }
        verticalAlignment: TextInput.AlignVCenter
        color: Theme.text
        selectionColor: Theme.goldDark
        font.family: Theme.bodyFont
        font.pixelSize: root.fontSize
        clip: true
        enabled: root.interactable
        text: root.text
        maximumLength: root.characterLimit > 0 ? root.characterLimit : 32767
        echoMode: root.contentType === InputFieldBase.Password || root.contentType === InputFieldBase.Pin
                  ? TextInput.Password : TextInput.Normal
        inputMethodHints: {
            switch (root.contentType) {
            case InputFieldBase.IntegerNumber: case InputFieldBase.Pin: return Qt.ImhDigitsOnly
            case InputFieldBase.DecimalNumber: return Qt.ImhFormattedNumbersOnly
            case InputFieldBase.Phone: return Qt.ImhDialableCharactersOnly
            case InputFieldBase.Email: return Qt.ImhEmailCharactersOnly
            case InputFieldBase.Password: return Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            default: return Qt.ImhNone
            }
        }
        validator: RegularExpressionValidator {
            regularExpression: {
                switch (root.contentType) {
                case InputFieldBase.IntegerNumber: case InputFieldBase.Pin: return /[0-9]*/
                case InputFieldBase.DecimalNumber: return /[0-9]*[.]?[0-9]*/
                case InputFieldBase.Phone: return /[0-9+]*/
                case InputFieldBase.Alphanumeric: return /[A-Za-z0-9]*/
                default: return /.*/
                }
            }
        }
        onTextEdited: root.ReportEdit(text)
        onCursorPositionChanged: root.ReportCaret(cursorPosition)
        onActiveFocusChanged: root.ReportFocus(activeFocus)
        onAccepted: root.ReportSubmit()
        Connections {
            target: root
            function onFocusRequested(focus) { if (focus) edit.forceActiveFocus(); else edit.focus = false }
            function onCaretChanged() { if (edit.cursorPosition !== root.caretPosition) edit.cursorPosition = root.caretPosition }
        }
    }
    // A tap anywhere on the well starts editing.
    TapHandler { onTapped: if (root.interactable) edit.forceActiveFocus() }
}
