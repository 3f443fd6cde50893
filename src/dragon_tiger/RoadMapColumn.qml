import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// One Big Road column: five cells, the top one first, each a ring picture with its result's code over it.
SceneObject {
    name: "RoadMapColumn"
    size: Qt.size(38, 198)
    LayoutGroup { arrangement: LayoutGroup.Vertical; spacing: 2 }
    Cell { name: "Cell1" }
    Cell { name: "Cell2" }
    Cell { name: "Cell3" }
    Cell { name: "Cell4" }
    Cell { name: "Cell5" }

    component Cell: SceneObject {
        size: Qt.size(38, 38)
        Picture { fill: true; sprite: Theme.art("dragon_tiger/road_cell") }
        Picture { name: "Result"; fill: true; preserveAspect: true }
        Label { fill: true; text: ""; bold: true; fontSize: 18; active: false }
    }
}
