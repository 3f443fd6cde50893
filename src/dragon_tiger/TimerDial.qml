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
    Text {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 3
        text: root.count
        color: root.color
        font.family: Theme.displayFont
        font.pixelSize: root.count.length > 2 ? 40 : 54
        font.bold: true
        style: Text.Raised
        styleColor: "#80000000"
    }
    Text {
        anchors.top: parent.bottom
        anchors.topMargin: 2
        anchors.horizontalCenter: parent.horizontalCenter
        width: 156
        height: 28
        text: root.words
        color: root.color
        font.family: Theme.bodyFont
        font.pixelSize: Theme.small
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 14
        style: Text.Outline
        styleColor: "#B0000000"
    }
}
