import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A text input of the kit: a sunken well whose gold edge lights up while it is edited, with an optional icon
// or prefix at its left.
InputFieldBase {
    id: root
    property int fontSize: Theme.body
    property string icon          // a picture of the kit, shown at the left
    property string prefix        // a fixed text at the left, such as a country code
    readonly property int textLeft: 22 + (root.icon !== "" ? 48 : 0) + (root.prefix !== "" ? prefixText.contentWidth + 14 : 0)
    size: Qt.size(420, 72)

    Picture {
        anchors.fill: parent
        border: 20
        sprite: Theme.art(root.focused ? "common/input_focus" : "common/input")
        opacity: root.interactable ? 1 : 0.6
    }
    Image {
        visible: root.icon !== ""
        anchors { left: parent.left; leftMargin: 18; verticalCenter: parent.verticalCenter }
        width: 40; height: 40
        source: root.icon !== "" ? Theme.shownMipmapped(Theme.art(root.icon)) : ""
        fillMode: Image.PreserveAspectFit
        mipmap: true
    }
    Text {
        id: prefixText
        visible: root.prefix !== ""
        anchors { left: parent.left; leftMargin: 22 + (root.icon !== "" ? 48 : 0); verticalCenter: parent.verticalCenter }
        text: root.prefix
        color: Theme.goldLight
        font.family: Theme.bodyFont
        font.pixelSize: root.fontSize
        font.bold: true
    }
    Text {
        anchors { fill: parent; leftMargin: root.textLeft; rightMargin: 22 }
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
        anchors { fill: parent; leftMargin: root.textLeft; rightMargin: 22 }
        verticalAlignment: TextInput.AlignVCenter
        color: root.interactable ? Theme.text : Theme.textMuted   // the caret takes it too
        selectionColor: "#40FFFFFF"
        selectedTextColor: Theme.text
        font.family: Theme.bodyFont
        font.pixelSize: root.fontSize
        clip: true
        enabled: root.interactable
        text: root.text
        echoMode: root.contentType === InputFieldBase.Password || root.contentType === InputFieldBase.Pin
                  ? TextInput.Password : TextInput.Normal
        inputMethodHints: {
            switch (root.contentType) {
            case InputFieldBase.IntegerNumber: case InputFieldBase.Pin: return Qt.ImhDigitsOnly
            case InputFieldBase.DecimalNumber: return Qt.ImhFormattedNumbersOnly
            case InputFieldBase.Phone: return Qt.ImhDialableCharactersOnly
            case InputFieldBase.Email: return Qt.ImhEmailCharactersOnly
            case InputFieldBase.Password: return Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText
            default: return Qt.ImhNone
            }
        }
        // Digits of every script and the character limit are kept by the field itself; the validator covers
        // the other types.
        validator: RegularExpressionValidator {
            regularExpression: {
                switch (root.contentType) {
                case InputFieldBase.DecimalNumber: return /[0-9]*[.]?[0-9]*/
                case InputFieldBase.Alphanumeric: return /[A-Za-z0-9]*/
                default: return /.*/
                }
            }
        }
        // The editor moves its cursor after it tells of the edit; the field takes the new place first.
        onTextEdited: { root.ReportCaret(cursorPosition); root.ReportEdit(text) }
        onCursorPositionChanged: root.ReportCaret(cursorPosition)
        onActiveFocusChanged: root.ReportFocus(activeFocus)
        onAccepted: root.ReportSubmit()
        Connections {
            target: root
            function onFocusRequested(focus) {
                if (focus)
                    edit.forceActiveFocus()
                else
                    edit.focus = false
            }
            function onCaretChanged() { if (edit.cursorPosition !== root.caretPosition) edit.cursorPosition = root.caretPosition }
        }
    }
    // A tap anywhere on the well starts editing.
    TapHandler { onTapped: if (root.interactable) root.ActivateInputField() }
}
