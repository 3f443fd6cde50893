import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// A progress bar of the kit: a sunken track and a gold fill.
SliderBase {
    id: root
    size: Qt.size(600, 28)

    Picture { fill: true; border: 14; sprite: Theme.art("common/progress_track") }
    Picture {
        anchor: Qt.point(0, 0.5)
        pivot: Qt.point(0, 0.5)
        size: Qt.size(Math.max(root.height, root.width * root.value), root.height)
        visible: root.value > 0
        border: 14
        sprite: Theme.art("common/progress_fill")
    }
}
