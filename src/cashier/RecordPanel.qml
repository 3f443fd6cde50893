import QtQml as Qml
import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Common
import Zorvik.Cashier

// The records: deposits, withdrawals and bonuses, one tab each at the left, a page of rows at the right and
// the page turner under it.
Panel {
    id: root
    name: "RecordPanel"
    title: "Records"
    bodySize: Qt.size(1200, 640)
    closeHides: false
    property alias manager: controller

    RecordPanelManager {
        id: controller
        recordPopup: root
        closeButton: root.closeButton
        loaderPanel: loader
        paymentTabButton: paymentTab
        withdrawTabButton: withdrawTab
        otherTabButton: otherTab
        paymentSelectedBackground: paymentTab.selectedPlate
        withdrawSelectedBackground: withdrawTab.selectedPlate
        otherSelectedBackground: otherTab.selectedPlate
        selectedTabSprite: Theme.art("common/tab_on")
        content: rows
        recordRowTemplate: rowTemplate
        scrollRect: scroll
        previousButton: previous
        nextButton: next
        pageNumberText: pageNumber
    }
    Qml.Component { id: rowTemplate; RecordRow {} }

    // Tabs --------------------------------------------------------------------------------------------------
    SceneObject {
        anchorMin: Qt.point(0, 0)
        anchorMax: Qt.point(0, 1)
        pivot: Qt.point(0, 0.5)
        size: Qt.size(240, 0)
        LayoutGroup { arrangement: LayoutGroup.Vertical; spacing: 12; stretchAcross: true }
        RecordTab { id: paymentTab; name: "PaymentTabButton"; text: "Deposits"; icon: "common/icon_add" }
        RecordTab { id: withdrawTab; name: "WithdrawTabButton"; text: "Withdrawals"; icon: "cashier/icon_bank" }
        RecordTab { id: otherTab; name: "OtherTabButton"; text: "Bonus"; icon: "lobby/icon_bonus" }
    }

    // The list ----------------------------------------------------------------------------------------------
    Picture {
        id: well
        name: "Well"
        anchorMin: Qt.point(0, 0)
        anchorMax: Qt.point(1, 1)
        pivot: Qt.point(1, 0.5)
        size: Qt.size(-266, 0)
        border: 24
        sprite: Theme.art("common/panel_inner")

        SceneObject {
            name: "Heading"
            anchorMin: Qt.point(0, 1)
            anchorMax: Qt.point(1, 1)
            pivot: Qt.point(0.5, 1)
            position: Qt.point(0, -12)
            size: Qt.size(-40, 36)
            Label { anchorMin: Qt.point(0, 0); anchorMax: Qt.point(0.33, 1); size: Qt.size(-32, 0); position: Qt.point(14, 0); horizontalAlignment: Text.AlignLeft; text: "Order"; fontSize: Theme.small; color: Theme.gold }
            Label { anchorMin: Qt.point(0.33, 0); anchorMax: Qt.point(0.47, 1); size: Qt.size(-12, 0); horizontalAlignment: Text.AlignRight; text: "Amount (₹)"; fontSize: Theme.small; color: Theme.gold }
            Label { anchorMin: Qt.point(0.47, 0); anchorMax: Qt.point(0.72, 1); size: Qt.size(-12, 0); text: "Time"; fontSize: Theme.small; color: Theme.gold }
            Label { anchor: Qt.point(0.86, 0.5); size: Qt.size(200, 36); text: "Status"; fontSize: Theme.small; color: Theme.gold }
        }

        ScrollView {
            id: scroll
            name: "Scroll"
            anchorMin: Qt.point(0, 0)
            anchorMax: Qt.point(1, 1)
            position: Qt.point(0, 14)
            size: Qt.size(-40, -160)
            SceneObject {
                id: rows
                name: "Content"
                anchorMin: Qt.point(0, 1)
                anchorMax: Qt.point(1, 1)
                pivot: Qt.point(0.5, 1)
                size: Qt.size(0, 0)
                LayoutGroup { arrangement: LayoutGroup.Vertical; spacing: 8; stretchAcross: true; fitContent: true }
            }
        }

        // An empty page still looks composed.
        SceneObject {
            name: "Empty"
            fill: true
            opacity: rows.visibleChildren.length === 0 && !loader.active ? 1 : 0
            Picture {
                position: Qt.point(0, 40)
                size: Qt.size(240, 180)
                preserveAspect: true
                sprite: Theme.art("cashier/art_records_empty")
            }
            Label {
                position: Qt.point(0, -80)
                size: Qt.size(500, 40)
                text: "No records on this page yet"
                fontSize: Theme.body
                color: Theme.textMuted
            }
        }

        // Page turner.
        SceneObject {
            anchor: Qt.point(0.5, 0)
            pivot: Qt.point(0.5, 0)
            position: Qt.point(0, 10)
            size: Qt.size(300, 72)
            IconButton { id: previous; name: "PreviousButton"; anchor: Qt.point(0, 0.5); pivot: Qt.point(0, 0.5); size: Qt.size(72, 72); icon: "common/icon_back" }
            Picture {
                size: Qt.size(120, 52)
                border: 26
                sprite: Theme.art("common/amount_plate")
                Label { id: pageNumber; name: "PageNumberText"; fill: true; bold: true; fontSize: Theme.body; text: "1" }
            }
            IconButton {
                id: next
                name: "NextButton"
                anchor: Qt.point(1, 0.5)
                pivot: Qt.point(1, 0.5)
                size: Qt.size(72, 72)
                icon: "common/icon_back"
                iconTurn: 180
            }
        }

        SceneObject {
            id: loader
            name: "LoaderPanel"
            fill: true
            active: false
            Spinner { LoaderSpinner {} }
        }
    }
}
