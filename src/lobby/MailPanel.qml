import QtQuick
import QtQml as Qml
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Common
import Zorvik.Lobby

// The mail box: System and Personal tabs at the left, the mails at the right, and a mail's text in a popup.
SceneObject {
    id: root
    name: "MailArea"
    fill: true
    property alias controller: mail
    property alias panel: box

    MailPanelController {
        id: mail
        mailPanel: box
        closeButton: box.closeButton
        systemMailButton: systemTab
        personalMailButton: personalTab
        activeMenuSprite: Theme.art("common/tab_on")
        inactiveMenuSprite: Theme.art("common/tab_off")
        content: rows
        mailItemTemplate: rowTemplate
        mailDetailPopup: detail
        mailDetailTitleText: detailTitle
        mailDetailMessageText: detailText
        mailDetailCloseButton: detail.closeButton
        deleteMailButton: remove
        mailDetailScrollRect: detailScroll
        activeButtonWidth: 250
        inactiveButtonWidth: 222
        activeButtonPosX: 125
        inactiveButtonPosX: 111
    }

    Qml.Component {
        id: rowTemplate
        ButtonBase {
            id: row
            size: Qt.size(0, 96)
            Picture { fill: true; border: 20; sprite: Theme.art("common/row"); opacity: row.down ? 0.8 : 1 }
            SceneObject {
                anchor: Qt.point(0, 0.5)
                pivot: Qt.point(0, 0.5)
                position: Qt.point(22, 0)
                size: Qt.size(64, 64)
                Picture { name: "UnreadMailIcon"; fill: true; sprite: Theme.art("lobby/nav_mail") }
                Picture { name: "ReadMailIcon"; fill: true; sprite: Theme.art("lobby/nav_mail"); opacity: 0.45 }
            }
            Label {
                name: "SubjectText"
                anchor: Qt.point(0, 0.5)
                pivot: Qt.point(0, 0.5)
                position: Qt.point(104, 14)
                size: Qt.size(row.width - 250, 36)
                horizontalAlignment: Text.AlignLeft
                fontSize: Theme.body + 2
                bold: true
                color: Theme.text
            }
            Label {
                name: "DateText"
                anchor: Qt.point(0, 0.5)
                pivot: Qt.point(0, 0.5)
                position: Qt.point(104, -20)
                size: Qt.size(300, 28)
                horizontalAlignment: Text.AlignLeft
                fontSize: Theme.small
                color: Theme.textMuted
            }
            Label {
                name: "ReadStatus"
                anchor: Qt.point(1, 0.5)
                pivot: Qt.point(1, 0.5)
                position: Qt.point(-28, 0)
                size: Qt.size(100, 30)
                horizontalAlignment: Text.AlignRight
                fontSize: Theme.small
                color: Theme.textMuted
                text: "Read"
            }
        }
    }

    Panel {
        id: box
        name: "MailPanel"
        title: "Mail"
        closeHides: false
        bodySize: Qt.size(1100, 620)

        Tab {
            id: systemTab
            name: "SystemMailButton"
            anchor: Qt.point(0, 1)
            position: Qt.point(125, -38)
            size: Qt.size(250, 76)
            text: "System"
        }
        Tab {
            id: personalTab
            name: "PersonalMailButton"
            anchor: Qt.point(0, 1)
            position: Qt.point(111, -126)
            size: Qt.size(222, 76)
            text: "Personal"
        }
        Picture {
            anchor: Qt.point(1, 0.5)
            pivot: Qt.point(1, 0.5)
            size: Qt.size(766, 496)
            border: 24
            sprite: Theme.art("common/panel_inner")

            SceneObject {
                name: "EmptyList"
                fill: true
                active: rowsLayout.laidOut === 0 && !mail.isLoadingMails
                Picture { position: Qt.point(0, 40); size: Qt.size(220, 220); preserveAspect: true; sprite: Theme.art("lobby/art_mail_empty") }
                Label { position: Qt.point(0, -100); size: Qt.size(500, 36); text: "No mail here yet"; color: Theme.textMuted }
            }
            Spinner { active: mail.isLoadingMails; LoaderSpinner {} }
            ScrollView {
                well: true
                fill: true
                size: Qt.size(-28, -28)
                SceneObject {
                    id: rows
                    name: "Content"
                    anchorMin: Qt.point(0, 1)
                    anchorMax: Qt.point(1, 1)
                    pivot: Qt.point(0.5, 1)
                    size: Qt.size(0, 10)
                    LayoutGroup {
                        id: rowsLayout
                        arrangement: LayoutGroup.Vertical
                        spacing: 12
                        stretchAcross: true
                        fitContent: true
                    }
                }
            }
        }
    }

    Panel {
        id: detail
        name: "MailDetailPopup"
        title: detailTitle.text
        closeHides: false
        bodySize: Qt.size(900, 580)
        Label { id: detailTitle; name: "MailDetailTitleText"; active: false }
        Picture {
            anchorMin: Qt.point(0, 0)
            anchorMax: Qt.point(1, 1)
            size: Qt.size(0, -108)
            position: Qt.point(0, 54)
            border: 24
            sprite: Theme.art("common/panel_inner")
            ScrollView {
                id: detailScroll
                well: true
                fill: true
                size: Qt.size(-40, -28)
                SceneObject {
                    anchorMin: Qt.point(0, 1)
                    anchorMax: Qt.point(1, 1)
                    pivot: Qt.point(0.5, 1)
                    size: Qt.size(-12, detailText.contentHeight + 24)
                    Label {
                        id: detailText
                        name: "MailDetailMessageText"
                        anchorMin: Qt.point(0, 1)
                        anchorMax: Qt.point(1, 1)
                        pivot: Qt.point(0.5, 1)
                        size: Qt.size(0, contentHeight + 8)
                        wrap: true
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignTop
                    }
                }
            }
        }
        KitButton {
            id: remove
            name: "DeleteMailButton"
            anchor: Qt.point(0.5, 0)
            pivot: Qt.point(0.5, 0)
            position: Qt.point(0, -6)
            size: Qt.size(260, 84)
            kind: "danger"
            text: "Delete"
        }
    }
}
