pragma ComponentBehavior: Bound

import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// The round's timer: the label that the countdowns write, drawn as a dial between the cards. The count sits
// large inside the dial and the words of the text ("Start Betting", "Betting time") under it; a text without a
// number, or one that is only a number, shows whole in its place.
LabelBase {
    id: root
    size: Qt.size(124, 124)

    // Splits the shown text into its words and its trailing count, for the look alone.
    readonly property var parts: /^(.*?)\s*(\d+)\s*$/.exec(root.text)
    readonly property string count: root.parts ? root.parts[2] : ""
    readonly property string words: root.parts ? root.parts[1].trim() : root.text.trim()

    Picture { anchors.fill: parent; sprite: Theme.art("dragon_tiger/timer_plate") }
    // The count stands raised on a shadow of itself and the words on an outline of dark copies: plain text
    // throughout, which the scene graph draws with the shaders that every other text already has.
    Count { anchors.verticalCenterOffset: 3 + 1; text: root.count; color: "#80000000" }   // a unit under it
    Count { text: root.count; color: root.color }
    Repeater {
        model: [Qt.point(-1, -1), Qt.point(1, -1), Qt.point(-1, 1), Qt.point(1, 1)]
        Words {
            required property point modelData
            anchors.horizontalCenterOffset: modelData.x
            anchors.topMargin: 2 + modelData.y
            text: root.words
            color: "#B0000000"
        }
    }
    Words { text: root.words; color: root.color }

    component Count: Text {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 3
        font.family: Theme.displayFont
        font.pixelSize: text.length > 2 ? 40 : 54
        font.bold: true
    }
    component Words: Text {
        anchors.top: parent.bottom
        anchors.topMargin: 2
        anchors.horizontalCenter: parent.horizontalCenter
        width: 156
        height: 28
        font.family: Theme.bodyFont
        font.pixelSize: Theme.small
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 14
    }
}
