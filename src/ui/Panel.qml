import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A modal panel of the kit: dims what lies behind and takes its taps, a framed body with a title bar and
// a close button. Declare the content inside; it fills the body below the title.
SceneObject {
    id: root
    property string title
    property alias closeButton: close
    property size bodySize: Qt.size(900, 560)
    property bool closeHides: true   // a panel without a controller of its own closes itself
    property bool dimmed: true       // false inside a popup that dims by itself
    default property alias content: body.data
    fill: true

    Picture {
        name: "Dim"
        active: root.dimmed
        fill: true
        size: Qt.size(800, 400)
        sprite: Theme.art("common/dim")
        hitTarget: true
    }
    Picture {
        id: frame
        name: "Body"
        size: root.bodySize
        border: 64
        sprite: Theme.art("common/panel")
        hitTarget: true
        PanelHeader { titleBar: titleBar; closeButton: close }

        Picture {
            id: titleBar
            name: "TitleBar"
            anchor: Qt.point(0.5, 1)
            pivot: Qt.point(0.5, 0.5)
            position: Qt.point(0, -14)
            size: Qt.size(Math.min(520, root.bodySize.width - 180), 72)
            borderLeft: 60; borderRight: 60; borderTop: 34; borderBottom: 34
            sprite: Theme.art("common/title_bar")
            Label {
                fill: true
                size: Qt.size(-80, 0)
                text: root.title
                display: true
                fontSize: Theme.heading
                color: Theme.goldLight
            }
        }
        ButtonBase {
            id: close
            name: "CloseButton"
            anchor: Qt.point(1, 1)
            position: Qt.point(-22, -22)
            size: Qt.size(72, 72)
            Picture { fill: true; sprite: Theme.art("common/button_close"); scale: close.down ? 0.94 : 1 }
            onClicked: if (root.closeHides) root.active = false
        }
        SceneObject {
            id: body
            name: "Content"
            fill: true
            anchorMax: Qt.point(1, 1)
            size: Qt.size(-64, -124)
            position: Qt.point(0, -24)
        }
    }
}
