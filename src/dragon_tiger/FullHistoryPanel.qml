import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// The full round history: the recent rounds, the Big Road, the cards of each round and the Dragon and Tiger
// shares, one framed section under another.
Panel {
    id: root
    property alias recentRoundsScrollView: recentView
    property alias recentRoundsContent: recentContent
    property alias roadMapScrollView: roadView
    property alias roadMapContent: roadContent
    property alias cardHistoryScrollView: cardView
    property alias cardHistoryContent: cardContent
    property alias statisticsSection: statistics
    property alias dragonPercentText: dragonPercent
    property alias tigerPercentText: tigerPercent
    property alias lastRoundsText: lastRounds
    property alias dragonPercentFillImage: dragonBar
    property alias tigerPercentFillImage: tigerBar
    name: "FullHistoryPanel"
    title: "Round History"
    bodySize: Qt.size(1160, 660)
    closeHides: false
    active: false

    Section {
        name: "RecentRoundsSection"
        caption: "Recent rounds"
        position: Qt.point(0, 0)
        size: Qt.size(0, 78)
        ScrollView {
            id: recentView
            name: "RecentRoundsScrollView"
            vertical: false
            wholeEntries: true
            fill: true
            size: Qt.size(-170, -8)
            position: Qt.point(75, 0)
            SceneObject {
                id: recentContent
                name: "Content"
                anchor: Qt.point(0, 0.5)
                pivot: Qt.point(0, 0.5)
                size: Qt.size(0, 64)
                LayoutGroup { align: LayoutGroup.Center; fitContent: true }  // spaced by the controller
            }
        }
    }
    Section {
        name: "RoadMapSection"
        caption: "Big Road"
        position: Qt.point(0, -92)
        size: Qt.size(0, 214)
        ScrollView {
            id: roadView
            name: "RoadMapScrollView"
            vertical: false
            wholeEntries: true
            fill: true
            size: Qt.size(-170, -16)
            position: Qt.point(75, 0)
            SceneObject {
                id: roadContent
                name: "Content"
                anchorMin: Qt.point(0, 0)
                anchorMax: Qt.point(0, 1)
                pivot: Qt.point(0, 0.5)
                LayoutGroup { align: LayoutGroup.Center; fitContent: true }  // spaced by the controller
            }
        }
    }
    Section {
        name: "CardHistorySection"
        caption: "Cards"
        position: Qt.point(0, -320)
        size: Qt.size(0, 124)
        ScrollView {
            id: cardView
            name: "CardHistoryScrollView"
            vertical: false
            wholeEntries: true
            fill: true
            size: Qt.size(-170, -8)
            position: Qt.point(75, 0)
            SceneObject {
                id: cardContent
                name: "Content"
                anchor: Qt.point(0, 0.5)
                pivot: Qt.point(0, 0.5)
                size: Qt.size(0, 112)
                LayoutGroup { align: LayoutGroup.Center; fitContent: true }  // spaced by the controller
            }
        }
    }
    SceneObject {
        id: statistics
        name: "StatisticsSection"
        anchorMin: Qt.point(0, 1)
        anchorMax: Qt.point(1, 1)
        pivot: Qt.point(0.5, 1)
        position: Qt.point(0, -458)
        size: Qt.size(0, 60)
        Picture {
            name: "ShareTrack"
            anchor: Qt.point(0.5, 0.5)
            size: Qt.size(640, 28)
            border: 12
            sprite: Theme.art("common/progress_track")
            Picture { id: dragonBar; name: "DragonShare"; anchor: Qt.point(0, 0.5); pivot: Qt.point(0, 0.5); size: Qt.size(640, 28); sprite: Theme.art("dragon_tiger/share_bar") }
            Picture { id: tigerBar; name: "TigerShare"; anchor: Qt.point(1, 0.5); pivot: Qt.point(1, 0.5); size: Qt.size(640, 28); sprite: Theme.art("dragon_tiger/share_bar"); transform: Scale { origin.x: 320; xScale: -1 } }
        }
        Label { id: dragonPercent; name: "DragonPercentText"; anchor: Qt.point(0.5, 0.5); position: Qt.point(-400, 0); size: Qt.size(130, 40); text: "50%"; bold: true; fontSize: Theme.heading; color: Theme.dragon }
        Label { id: tigerPercent; name: "TigerPercentText"; anchor: Qt.point(0.5, 0.5); position: Qt.point(400, 0); size: Qt.size(130, 40); text: "50%"; bold: true; fontSize: Theme.heading; color: Theme.tiger }
        Label { id: lastRounds; name: "LastRoundsText"; anchor: Qt.point(0.5, 0.5); position: Qt.point(0, -34); size: Qt.size(360, 28); text: "Last 0 rounds"; fontSize: Theme.small; color: Theme.goldLight }
    }

    component Section: Picture {
        id: section
        property string caption
        anchorMin: Qt.point(0, 1)
        anchorMax: Qt.point(1, 1)
        pivot: Qt.point(0.5, 1)
        border: 20
        sprite: Theme.art("common/panel_inner")
        Label {
            anchor: Qt.point(0, 0.5)
            pivot: Qt.point(0, 0.5)
            position: Qt.point(14, 0)
            size: Qt.size(130, 60)
            text: section.caption
            wrap: true
            bold: true
            fontSize: Theme.small
            color: Theme.gold
        }
    }
}
