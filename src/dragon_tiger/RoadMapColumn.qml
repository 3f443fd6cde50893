import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// One Big Road column: five cells, the top one first, each a ring picture with its result's code over it. The
// empty cell's ground is a plain decoration, so that the cell's one picture is its result's.
SceneObject {
    name: "RoadMapColumn"
    size: Qt.size(38, 198)
    LayoutGroup { arrangement: LayoutGroup.Vertical }  // spaced by the controller
    Cell { name: "Cell1" }
    Cell { name: "Cell2" }
    Cell { name: "Cell3" }
    Cell { name: "Cell4" }
    Cell { name: "Cell5" }

    component Cell: SceneObject {
        size: Qt.size(38, 38)
        Image { anchors.fill: parent; source: Theme.shownMipmapped(Theme.art("dragon_tiger/road_cell")); smooth: true; mipmap: true }
        Picture { name: "Result"; fill: true; preserveAspect: true }
        Label { fill: true; text: ""; bold: true; active: false }  // sized from the cell by the controller
    }
}
