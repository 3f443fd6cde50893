import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// The kit's loader spinner, turned by a LoaderSpinner component set on it by the scene.
Picture {
    size: Qt.size(96, 96)
    sprite: Theme.art("common/spinner")
}
