import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// The desktop's stand-in for a phone's share sheet: the text that an app would receive, over a dim, with a
// button to copy it and one to close.
SceneObject {
    id: root
    property string title: "Share"
    property string text
    signal copyRequested()
    signal closed()
    fill: true
    z: 2000

    Picture { fill: true; size: Qt.size(800, 400); sprite: Theme.art("common/dim"); hitTarget: true }
    Picture {
        anchor: Qt.point(0.5, 0)
        pivot: Qt.point(0.5, 0)
        position: Qt.point(0, 8)
        size: Qt.size(900, 500)
        border: 64
        sprite: Theme.art("common/panel")
        hitTarget: true

        Label {
            anchor: Qt.point(0.5, 1)
            pivot: Qt.point(0.5, 1)
            position: Qt.point(0, -44)
            size: Qt.size(700, 44)
            text: root.title
            display: true
            fontSize: Theme.heading
            color: Theme.goldLight
        }
        Picture {
            anchor: Qt.point(0.5, 1)
            pivot: Qt.point(0.5, 1)
            position: Qt.point(0, -100)
            size: Qt.size(780, 268)
            border: 24
            sprite: Theme.art("common/panel_inner")
            Label {
                fill: true
                size: Qt.size(-40, -24)
                wrap: true
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignTop
                fontSize: Theme.small
                text: root.text
            }
        }
        KitButton {
            anchor: Qt.point(0.5, 0)
            pivot: Qt.point(1, 0)
            position: Qt.point(-12, 36)
            size: Qt.size(280, 80)
            kind: "secondary"
            fontSize: Theme.body
            text: "Copy Text"
            onClicked: root.copyRequested()
        }
        KitButton {
            anchor: Qt.point(0.5, 0)
            pivot: Qt.point(0, 0)
            position: Qt.point(12, 36)
            size: Qt.size(280, 80)
            fontSize: Theme.body
            text: "Done"
            onClicked: root.closed()
        }
    }
}
