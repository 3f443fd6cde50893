import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Common

// The rules sheet of the two games: a panel with a scrolling text, hidden until opened.
SceneObject {
    id: root
    name: "RulesPopup"
    property alias rules: controller
    fill: true
    z: 90

    CommonRulesPopup {
        id: controller
        rulesPanel: panel
        closeButton: panel.closeButton
        titleText: title
        rulesText: text
    }

    Panel {
        id: panel
        name: "RulesPanel"
        bodySize: Qt.size(980, 600)
        title: title.text
        Label { id: title; active: false }
        Picture {
            fill: true
            size: Qt.size(0, 0)
            border: 24
            sprite: Theme.art("common/panel_inner")
            ScrollView {
                well: true
                fill: true
                size: Qt.size(-40, -28)
                SceneObject {
                    anchorMin: Qt.point(0, 1)
                    anchorMax: Qt.point(1, 1)
                    pivot: Qt.point(0.5, 1)
                    size: Qt.size(-12, text.contentHeight + 24)
                    Label {
                        id: text
                        anchorMin: Qt.point(0, 1)
                        anchorMax: Qt.point(1, 1)
                        pivot: Qt.point(0.5, 1)
                        size: Qt.size(0, contentHeight + 8)
                        rich: true
                        wrap: true
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignTop
                    }
                }
            }
        }
    }
}
