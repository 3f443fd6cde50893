import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Common

// The scene's message box, above everything else in its scene: near the top edge, or wherever it covers nothing
// that the player reads or taps, narrower on more lines where it must.
SceneObject {
    id: root
    name: "CommonErrorPopup"
    property alias popup: controller
    anchor: Qt.point(0.5, 1)
    pivot: Qt.point(0.5, 1)
    // Its place, its size and the width of its text are the placement's: a long message or a narrow place
    // makes it taller.
    z: 100

    FadeGroup { id: group; alpha: 0; interactable: false; blocksPointer: false }
    CommonErrorPopup { id: controller; messageText: message; fadeGroup: group }
    ToastPlacement { popup: controller }

    Picture { fill: true; border: 30; sprite: Theme.art("common/toast") }
    Label {
        id: message
        name: "ErrorText"
        fill: true
        wrap: true
        shrink: false
        maximumLength: 300  // a few lines, however long the server's message
        fontSize: Theme.body
        bold: true
    }
}
