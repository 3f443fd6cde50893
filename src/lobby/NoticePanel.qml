import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Common
import Zorvik.Lobby

// The lobby's notice: the important note, with its picture, at the right of its tab.
SceneObject {
    id: root
    name: "NoticeArea"
    fill: true
    property alias controller: notice
    property alias panel: box

    NoticePanelController {
        id: notice
        noticePanel: box
        closeButton: box.closeButton
        importantNoteButton: note
        rightMenuPanel: side
        noticeImage: picture
    }

    Panel {
        id: box
        name: "NoticePanel"
        title: "Notice"
        closeHides: false
        bodySize: Qt.size(1080, 640)

        Tab {
            id: note
            name: "ImportantNoteButton"
            anchor: Qt.point(0, 1)
            pivot: Qt.point(0, 1)
            size: Qt.size(250, 76)
            selected: true
            text: "Important"
        }
        Picture {
            id: side
            name: "RightMenuPanel"
            anchor: Qt.point(1, 0.5)
            pivot: Qt.point(1, 0.5)
            size: Qt.size(756, 516)
            border: 24
            sprite: Theme.art("common/panel_inner")

            Picture {
                id: picture
                name: "NoticeImage"
                anchor: Qt.point(0, 1)
                pivot: Qt.point(0, 1)
                position: Qt.point(20, -24)
                size: Qt.size(190, 190)
                preserveAspect: true
                sprite: Theme.art("lobby/art_notice")
            }
            Label {
                anchor: Qt.point(0, 1)
                pivot: Qt.point(0, 1)
                position: Qt.point(230, -40)
                size: Qt.size(500, 48)
                horizontalAlignment: Text.AlignLeft
                display: true
                fontSize: Theme.heading + 4
                color: Theme.gold
                text: "Play Responsibly"
            }
            Label {
                anchor: Qt.point(0, 1)
                pivot: Qt.point(0, 1)
                position: Qt.point(230, -92)
                size: Qt.size(500, 110)
                wrap: true
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignTop
                fontSize: Theme.body
                color: Theme.text
                text: "ZORVIK is for players aged 18 and over. Set yourself limits, take breaks, and stop while the game is still fun."
            }
            SceneObject {
                name: "Notes"
                anchor: Qt.point(0.5, 0)
                pivot: Qt.point(0.5, 0)
                position: Qt.point(0, 22)
                size: Qt.size(712, 282)
                LayoutGroup { arrangement: LayoutGroup.Vertical; spacing: 8; stretchAcross: true }
                Repeater {
                    model: [
                        "Bind your mobile number before your first deposit; withdrawals go only to a bank account in your own name.",
                        "A deposit shows in your wallet as soon as the payment page confirms it; a withdrawal takes up to 24 hours.",
                        "Never share your one-time password. Our team will never ask you for it.",
                        "Questions about a payment? Open Settings, then Contact, and write to us by e-mail."
                    ]
                    // As tall as its text, with the same room above and below a line or two.
                    Picture {
                        id: line
                        required property string modelData
                        size: Qt.size(0, Math.max(54, lineText.contentHeight + 26))
                        border: 20
                        sprite: Theme.art("common/row")
                        Label {
                            id: lineText
                            fill: true
                            size: Qt.size(-48, -4)
                            position: Qt.point(8, 0)
                            wrap: true
                            horizontalAlignment: Text.AlignLeft
                            fontSize: Theme.small
                            text: line.modelData
                        }
                    }
                }
            }
        }
    }
}
