import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.DragonTiger

// A VIP seat at the table's edge: the avatar in its frame by level, the player's id on a plate under it and, on
// the top seat of each side, the crown badge and the balance.
SceneObject {
    id: root
    property alias seat: controller
    size: Qt.size(124, 150)

    function frames() {
        const list = []
        for (let level = 0; level < 10; ++level)
            list.push(Theme.art("dragon_tiger/vip_frame_" + level))
        return list
    }

    VipPlayerSeatUI {
        id: controller
        avatarImage: avatar
        userIdText: idText
        balancePanel: balancePlate
        balanceText: balanceLabel
        specialBadgeImage: badge
        defaultAvatar: Theme.art("common/avatar_default")
        defaultVipFrame: Theme.art("dragon_tiger/vip_frame_default")
        vipLevelFrames: root.frames()
    }

    SceneObject {
        name: "AvatarRoot"
        anchor: Qt.point(0.5, 1)
        pivot: Qt.point(0.5, 1)
        position: Qt.point(0, -4)
        size: Qt.size(100, 100)
        Picture { id: avatar; name: "AvatarImage"; size: Qt.size(76, 76); preserveAspect: true }
        Picture { name: "AvatarFrame"; size: Qt.size(100, 100); preserveAspect: true }
    }
    Picture {
        id: badge
        name: "SpecialBadge"
        anchor: Qt.point(0, 0.5)
        pivot: Qt.point(0, 0.5)
        position: Qt.point(-6, 8)
        size: Qt.size(36, 36)
        active: false
        sprite: Theme.art("dragon_tiger/seat_badge_top")
    }
    Picture {
        anchor: Qt.point(0.5, 0)
        pivot: Qt.point(0.5, 0)
        position: Qt.point(0, 20)
        size: Qt.size(124, 30)
        border: 14
        sprite: Theme.art("dragon_tiger/seat_plate")
        Label {
            id: idText
            name: "UserIdText"
            fill: true
            size: Qt.size(-16, 0)
            text: ""
            bold: true
            fontSize: Theme.small
            color: Theme.goldLight
        }
    }
    // The balance's plate fits its text with its rounded ends clear, within the seat's room at the screen's edge.
    TextMetrics { id: balanceWidth; text: balanceLabel.text; font.family: Theme.bodyFont; font.pixelSize: Theme.small; font.bold: true }
    Picture {
        id: balancePlate
        name: "BalancePanel"
        anchor: Qt.point(0.5, 0)
        pivot: Qt.point(0.5, 1)
        position: Qt.point(0, 18)
        size: Qt.size(Math.max(136, Math.min(148, Math.ceil(balanceWidth.advanceWidth) + 2 * 16)), 28)
        border: 14
        active: false
        sprite: Theme.art("common/amount_plate")
        Label {
            id: balanceLabel
            name: "BalanceText"
            fill: true
            size: Qt.size(-2 * 16, 0)
            text: ""
            bold: true
            fontSize: Theme.small
            color: Theme.money
        }
    }
}
