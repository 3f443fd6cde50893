import QtQuick
import Zorvik.Engine
import Zorvik.Ui

// What the bonus panel offers: set here in the scene; no code fills it.
SceneObject {
    LayoutGroup { arrangement: LayoutGroup.Vertical; spacing: 16; paddingTop: 8; stretchAcross: true }

    Repeater {
        model: [
            { icon: "lobby/icon_bonus", title: "Welcome Bonus", text: "Every deposit amount carries its own bonus, shown beside it in the wallet." },
            { icon: "common/icon_coin", title: "Cashback", text: "Part of what you play comes back to your cashback balance." },
            { icon: "common/icon_share", title: "Refer & Earn", text: "Share your referral code; you earn when your friends join and play." }
        ]
        Picture {
            id: offer
            required property var modelData
            size: Qt.size(0, 120)
            border: 20
            sprite: Theme.art("common/row")
            Picture {
                anchor: Qt.point(0, 0.5)
                pivot: Qt.point(0, 0.5)
                position: Qt.point(28, 0)
                size: Qt.size(80, 80)
                preserveAspect: true
                sprite: Theme.art(offer.modelData.icon)
            }
            Label {
                anchor: Qt.point(0, 1)
                pivot: Qt.point(0, 1)
                position: Qt.point(132, -16)
                size: Qt.size(offer.width - 170, 36)
                horizontalAlignment: Text.AlignLeft
                text: offer.modelData.title
                display: true
                fontSize: Theme.heading
                color: Theme.gold
            }
            Label {
                anchor: Qt.point(0, 0)
                pivot: Qt.point(0, 0)
                position: Qt.point(132, 14)
                size: Qt.size(offer.width - 170, 54)
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignTop
                wrap: true
                text: offer.modelData.text
                fontSize: Theme.small
                color: Theme.text
            }
        }
    }
}
