import QtQuick
import QtQml as Qml
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Common
import Zorvik.Cashier
import Zorvik.Lobby
import Zorvik.DragonTiger

// The Dragon Tiger table: a felt table with its rail; the two cards and the timer between the emblems at the
// top, the result strip under them, the three bet areas in the middle, room for three seats a side, and the
// chips and the balance along the bottom.
SceneObject {
    id: scene
    name: "DragonTiger"
    fill: true

    function cardNames() {
        const names = []
        for (const suit of ["C", "D", "H", "S"])
            for (const rank of ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"])
                names.push(Theme.art("dragon_tiger/card_" + suit + rank))
        return names
    }
    function frames(name, count) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push(Theme.art("dragon_tiger/" + name + "_" + (i < 10 ? "0" : "") + i))
        return list
    }

    // The link and the REST service stay across scenes; a second copy that a later visit brings removes itself.
    SceneObject { name: "DragonTigerSocketManager"; DragonTigerSocketManager {} }
    SceneObject { name: "DragonTigerAPIService"; DragonTigerAPIService {} }

    DragonTigerGameManager {
        backButton: back
        lobbyButton: moreMenu.lobbyButton

        round.timerText: timerLabel
        round.timerPanel: timerPanel

        waiting.waitingForNextRoundPanel: waitingPanel
        waiting.waitingForNextRoundText: waitingLabel

        betting.balanceText: balanceLabel
        betting.commonErrorPopup: toast.popup
        betting.dragonBetButton: dragonArea
        betting.tieBetButton: tieArea
        betting.tigerBetButton: tigerArea
        betting.dragonBetText: dragonLabels.betText
        betting.tieBetText: tieLabels.betText
        betting.tigerBetText: tigerLabels.betText
        betting.rateText: rateLabel

        cards.dragonCard: dragonCard
        cards.tigerCard: tigerCard
        cards.dragonFireParticle: dragonFire
        cards.tigerFireParticle: tigerFire
        cards.cardBackSprite: Theme.art("dragon_tiger/card_back")
        cards.cardSprites: scene.cardNames()

        winShow.dragonWinAnimation: dragonWin
        winShow.tigerWinAnimation: tigerWin
        winShow.dragonWinFrames: scene.frames("win_dragon", 16)
        winShow.tigerWinFrames: scene.frames("win_tiger", 16)
        winShow.winAmountFlyLayer: payoutLayer
        winShow.winAmountTemplate: winAmountTemplate
        // From the chips' middle the payout dips to the balance, under the WIN letters that rest above it.
        winShow.winAmountFlyArcHeight: -40
        winShow.winAmountStartScale: 0.9

        strip.historyScrollView: historyView
        strip.historyContent: historyContent
        strip.historyResultItem: resultChipTemplate
        strip.historyFlyLayer: flyLayer
        strip.historyButton: historyButton
        strip.dragonHistorySprite: Theme.art("dragon_tiger/result_dragon")
        strip.tigerHistorySprite: Theme.art("dragon_tiger/result_tiger")
        strip.tieHistorySprite: Theme.art("dragon_tiger/result_tie")

        chips.chip10Button: chip10
        chips.chip50Button: chip50
        chips.chip100Button: chip100
        chips.chip500Button: chip500
        chips.chip1000Button: chip1000
        chips.chip5000Button: chip5000
        chips.chip10000Button: chip10000
        chips.chipScrollView: chipView
        chips.chipContent: chipContent
        chips.chipNavigationButton: chipArrowButton
        chips.chipArrowIcon: chipArrow

        banners.roundStartIntroPanel: introPanel
        banners.dragonIntroFrameImage: dragonIntroFrame
        banners.tigerIntroFrameImage: tigerIntroFrame
        banners.dragonIntroImage: dragonIntro
        banners.tigerIntroImage: tigerIntro
        banners.vsIntroImage: vsIntro
        banners.vsIntroFadeGroup: vsFade
        banners.bettingStartImage: bettingStartBanner
        banners.bettingStartFadeGroup: bettingStartFade
        banners.betCloseImage: betCloseBanner
        banners.betCloseFadeGroup: betCloseFade

        flight.flyingChipLayer: flyLayer
        flight.flyingChipTemplate: flyingChipTemplate
        flight.dragonChipContainer: dragonArea.chips
        flight.tieChipContainer: tieArea.chips
        flight.tigerChipContainer: tigerArea.chips
        flight.vipDragonChipContainer: dragonArea.otherChips
        flight.vipTieChipContainer: tieArea.otherChips
        flight.vipTigerChipContainer: tigerArea.otherChips

        others.leftSeat1: leftSeat1.seat
        others.leftSeat2: leftSeat2.seat
        others.leftSeat3: leftSeat3.seat
        others.rightSeat1: rightSeat1.seat
        others.rightSeat2: rightSeat2.seat
        others.rightSeat3: rightSeat3.seat
        others.otherPlayersPanel: otherPlayers
        others.otherPlayersBetSource: otherPlayersIcon
        others.profileImage: playerAvatar
        others.playerResultFlyLayer: resultLayer
        others.playerResultTextTemplate: resultTextTemplate
        others.playerResultFloatDistance: -29  // three lines of one place centred on it, clear of its name

        chrome.profileImage: playerAvatar
        chrome.defaultProfileSprite: Theme.defaultAvatar
        chrome.profileButton: profileButton
        chrome.profilePanelManager: profileArea.manager
        chrome.shopButton: shopButton
        chrome.walletPanel: wallet
        chrome.walletPanelManager: wallet.manager
        chrome.moreButton: moreButton
        chrome.moreMenuPanel: moreMenu
        chrome.ruleButton: moreMenu.ruleButton
        chrome.musicButton: moreMenu.musicButton
        chrome.soundButton: moreMenu.soundButton
        chrome.musicOnIcon: moreMenu.musicOnIcon
        chrome.musicOffIcon: moreMenu.musicOffIcon
        chrome.soundOnIcon: moreMenu.soundOnIcon
        chrome.soundOffIcon: moreMenu.soundOffIcon
        chrome.commonRulesPopup: rulesSheet.rules
        chrome.historyButton: historyButton
        chrome.fullHistoryPanel: fullHistory
        chrome.fullHistoryPanelController: fullHistoryController
        chrome.fullHistoryCloseButton: fullHistory.closeButton
    }

    SceneObject {
        name: "FullHistory"
        FullHistoryPanelController {
            id: fullHistoryController
            historyButton: historyButton
            fullHistoryPanel: fullHistory
            closeButton: fullHistory.closeButton
            recentRoundsScrollView: fullHistory.recentRoundsScrollView
            recentRoundsContent: fullHistory.recentRoundsContent
            historyResultItemTemplate: resultChipTemplate
            roadMapScrollView: fullHistory.roadMapScrollView
            roadMapContent: fullHistory.roadMapContent
            roadMapColumnTemplate: roadColumnTemplate
            roadMapDragonSprite: Theme.art("dragon_tiger/road_dragon")
            roadMapTigerSprite: Theme.art("dragon_tiger/road_tiger")
            roadMapTieSprite: Theme.art("dragon_tiger/road_tie")
            roadMapEmptyCellSprite: Theme.art("dragon_tiger/road_cell")
            cardHistoryScrollView: fullHistory.cardHistoryScrollView
            cardHistoryContent: fullHistory.cardHistoryContent
            cardHistoryItemTemplate: cardEntryTemplate
            dragonCardBackground: Theme.art("dragon_tiger/card_history_dragon")
            tigerCardBackground: Theme.art("dragon_tiger/card_history_tiger")
            statisticsSection: fullHistory.statisticsSection
            dragonPercentText: fullHistory.dragonPercentText
            tigerPercentText: fullHistory.tigerPercentText
            lastRoundsText: fullHistory.lastRoundsText
            dragonPercentFillImage: fullHistory.dragonPercentFillImage
            tigerPercentFillImage: fullHistory.tigerPercentFillImage
        }
    }
    Qml.Component { id: roadColumnTemplate; RoadMapColumn {} }
    Qml.Component { id: cardEntryTemplate; CardHistoryItem {} }

    Qml.Component { id: resultChipTemplate; ResultChip {} }
    Qml.Component { id: flyingChipTemplate; Picture { size: Qt.size(70, 70); preserveAspect: true } }
    Qml.Component {
        id: winAmountTemplate
        Label {
            size: Qt.size(300, 60)
            display: true
            bold: true
            fontSize: 40
            color: Theme.gold
        }
    }

    Qml.Component {
        id: resultTextTemplate
        // A line each: the results of one seat sit on its avatar, clear of the names and balances around it.
        Label {
            size: Qt.size(120, 28)
            display: true
            bold: true
            fontSize: 24
            plate: Theme.art("dragon_tiger/seat_plate")
            plateBorder: 14   // as tall as the line, so that the lines of one place stay apart
        }
    }

    // The table ------------------------------------------------------------------------------------------------
    Picture { name: "Table"; size: Qt.size(1680, 720); sprite: Theme.art("dragon_tiger/table") }

    IconButton {
        id: back
        name: "BackButton"
        anchor: Qt.point(0, 1)
        position: Qt.point(64, -56)
        icon: "common/icon_back"
    }

    IconButton {
        id: moreButton
        name: "MoreButton"
        anchor: Qt.point(1, 1)
        position: Qt.point(-64, -56)
        icon: "common/icon_more"
    }
    IconButton {
        id: historyButton
        name: "HistoryButton"
        anchor: Qt.point(1, 1)
        position: Qt.point(-168, -56)
        icon: "common/icon_history"
    }

    // Cards and timer, between the emblems
    SceneObject {
        name: "Dealer"
        anchor: Qt.point(0.5, 1)
        pivot: Qt.point(0.5, 1)
        position: Qt.point(0, -18)
        size: Qt.size(760, 190)

        Picture {
            name: "DragonEmblem"
            position: Qt.point(-305, 0)
            size: Qt.size(150, 150)
            sprite: Theme.art("dragon_tiger/emblem_dragon")
        }
        Picture {
            name: "TigerEmblem"
            position: Qt.point(305, 0)
            size: Qt.size(150, 150)
            sprite: Theme.art("dragon_tiger/emblem_tiger")
        }
        CardFire { id: dragonFire; name: "DragonFire"; position: Qt.point(-140, 0) }
        CardFire { id: tigerFire; name: "TigerFire"; position: Qt.point(140, 0) }
        Picture {
            id: dragonCard
            name: "DragonCard"
            position: Qt.point(-140, 0)
            size: Qt.size(120, 168)
            preserveAspect: true
        }
        Picture {
            id: tigerCard
            name: "TigerCard"
            position: Qt.point(140, 0)
            size: Qt.size(120, 168)
            preserveAspect: true
        }
        SceneObject {
            id: timerPanel
            name: "TimerPanel"
            size: Qt.size(124, 124)
            TimerDial { id: timerLabel; name: "TimerText"; fill: true; size: Qt.size(0, 0); text: "" }
        }
    }

    // The result strip
    Picture {
        name: "HistoryStrip"
        anchor: Qt.point(0.5, 1)
        pivot: Qt.point(0.5, 1)
        position: Qt.point(0, -212)
        size: Qt.size(820, 72)
        border: 30
        sprite: Theme.art("dragon_tiger/history_strip")

        ScrollView {
            id: historyView
            name: "HistoryScrollView"
            vertical: false
            fill: true
            size: Qt.size(-40, -8)
            SceneObject {
                id: historyContent
                name: "Content"
                anchor: Qt.point(0, 0.5)
                pivot: Qt.point(0, 0.5)
                size: Qt.size(780, 64)
                LayoutGroup { spacing: 8; align: LayoutGroup.Center }
            }
        }
        // An empty strip says what it is for; a full one fades out at its left end, where older rounds go on.
        Text {
            anchors.centerIn: parent
            visible: historyContent.children.length === 0
            text: "Results of the rounds appear here"
            color: Theme.goldLight
            opacity: 0.55
            font.family: Theme.bodyFont
            font.pixelSize: Theme.small
            font.bold: true
        }
        Rectangle {
            x: 20
            y: 6
            width: 44
            height: parent.height - 12
            visible: historyView.width < historyContent.width
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#f0170b26" }
                GradientStop { position: 1; color: "#00170b26" }
            }
        }
    }

    // The bet areas, with the round's rate above them
    Label {
        id: rateLabel
        name: "RateText"
        position: Qt.point(0, 56)
        size: Qt.size(220, 30)
        text: "Rate:50%"
        bold: true
        fontSize: Theme.small
        color: Theme.goldLight
    }
    BetArea {
        id: dragonArea
        name: "DragonBetButton"
        side: "dragon"
        position: Qt.point(-310, -84)
        size: Qt.size(340, 200)
    }
    BetArea {
        id: tieArea
        name: "TieBetButton"
        side: "tie"
        position: Qt.point(0, -84)
        size: Qt.size(270, 200)
    }
    BetArea {
        id: tigerArea
        name: "TigerBetButton"
        side: "tiger"
        position: Qt.point(310, -84)
        size: Qt.size(340, 200)
    }
    // The win frames come to the front of their own layer, never over a popup opened meanwhile
    SceneObject {
        name: "WinLayer"
        fill: true
        Picture {
            id: dragonWin
            name: "DragonWinAnimation"
            KeptPictures { sources: scene.frames("win_dragon", 16); preserveAspect: true }
            position: Qt.point(-310, -84)
            size: Qt.size(360, 216)
            active: false
        }
        Picture {
            id: tigerWin
            name: "TigerWinAnimation"
            KeptPictures { sources: scene.frames("win_tiger", 16); preserveAspect: true }
            position: Qt.point(310, -84)
            size: Qt.size(360, 216)
            active: false
        }
    }

    // Balance and chips along the bottom
    Picture {
        name: "Balance"
        anchor: Qt.point(0, 0)
        pivot: Qt.point(0, 0)
        position: Qt.point(136, 36)
        size: Qt.size(210, 56)
        border: 26
        sprite: Theme.art("common/amount_plate")
        Picture {
            name: "Coin"
            anchor: Qt.point(0, 0.5)
            pivot: Qt.point(0, 0.5)
            position: Qt.point(6, 0)
            size: Qt.size(48, 48)
            sprite: Theme.art("common/icon_coin")
        }
        Picture {
            id: playerAvatar
            name: "ProfileImage"
            anchor: Qt.point(0, 0.5)
            pivot: Qt.point(1, 0.5)
            position: Qt.point(-38, 0)  // room between it and the coin for the results centred on it
            size: Qt.size(64, 64)
            preserveAspect: true
            sprite: Theme.defaultAvatar
            Picture { fill: true; size: Qt.size(20, 20); sprite: Theme.art("common/avatar_frame") }
            ButtonBase { id: profileButton; name: "ProfileButton"; fill: true }
        }
        IconButton {
            id: shopButton
            name: "ShopButton"
            anchor: Qt.point(1, 0.5)
            pivot: Qt.point(0, 0.5)
            position: Qt.point(4, 0)
            size: Qt.size(64, 64)
            icon: "common/icon_add"
        }
        Label {
            id: balanceLabel
            name: "BalanceText"
            anchor: Qt.point(0, 0.5)
            pivot: Qt.point(0, 0.5)
            position: Qt.point(62, 0)
            size: Qt.size(130, 44)
            horizontalAlignment: Text.AlignLeft
            text: "0"
            bold: true
            fontSize: 28
            color: Theme.money
        }
    }
    Picture {
        name: "ChipTray"
        anchor: Qt.point(0.5, 0)
        pivot: Qt.point(0.5, 0)
        position: Qt.point(60, 8)
        size: Qt.size(620, 112)
        border: 40
        sprite: Theme.art("dragon_tiger/chip_tray")

        ScrollView {
            id: chipView
            name: "ChipScrollView"
            vertical: false
            anchor: Qt.point(0, 0.5)
            pivot: Qt.point(0, 0.5)
            position: Qt.point(20, 0)
            size: Qt.size(510, 112)
            SceneObject {
                id: chipContent
                name: "ChipContent"
                anchor: Qt.point(0, 0.5)
                pivot: Qt.point(0, 0.5)
                size: Qt.size(7 * 96 + 6 * 6 + 20, 112)
                LayoutGroup { spacing: 6; paddingLeft: 10; paddingRight: 10; align: LayoutGroup.Center }
                ChipButton { id: chip10; name: "Chip10"; amount: 10 }
                ChipButton { id: chip50; name: "Chip50"; amount: 50 }
                ChipButton { id: chip100; name: "Chip100"; amount: 100 }
                ChipButton { id: chip500; name: "Chip500"; amount: 500 }
                ChipButton { id: chip1000; name: "Chip1000"; amount: 1000 }
                ChipButton { id: chip5000; name: "Chip5000"; amount: 5000 }
                ChipButton { id: chip10000; name: "Chip10000"; amount: 10000 }
            }
        }
        ButtonBase {
            id: chipArrowButton
            name: "ChipNavigationButton"
            anchor: Qt.point(1, 0.5)
            pivot: Qt.point(1, 0.5)
            position: Qt.point(-12, 0)
            size: Qt.size(72, 88)
            Picture {
                id: chipArrow
                name: "ChipArrow"
                size: Qt.size(48, 48)
                sprite: Theme.art("dragon_tiger/chip_arrow")
                opacity: chipArrowButton.interactable ? 1 : 0.5
            }
        }
    }

    // Over the table: flights; over them the bet areas' odds and totals, the payout on its way home, the seats
    // and their results; then banners, the intro, the waiting panel and the popups
    SceneObject { id: flyLayer; name: "FlyLayer"; fill: true }
    BetAreaLabels { id: dragonLabels; name: "DragonBetLabels"; area: dragonArea; odds: "1:1" }
    BetAreaLabels { id: tieLabels; name: "TieBetLabels"; area: tieArea; odds: "1:8" }
    BetAreaLabels { id: tigerLabels; name: "TigerBetLabels"; area: tigerArea; odds: "1:1" }
    SceneObject { id: payoutLayer; name: "PayoutLayer"; fill: true }

    // Three VIP seats a side, the top one first, and the crowd's corner
    VipSeat { id: leftSeat1; name: "LeftSeat1"; anchor: Qt.point(0, 0.5); position: Qt.point(78, 150) }
    VipSeat { id: leftSeat2; name: "LeftSeat2"; anchor: Qt.point(0, 0.5); position: Qt.point(78, 0) }
    VipSeat { id: leftSeat3; name: "LeftSeat3"; anchor: Qt.point(0, 0.5); position: Qt.point(78, -150) }
    VipSeat { id: rightSeat1; name: "RightSeat1"; anchor: Qt.point(1, 0.5); position: Qt.point(-78, 150) }
    VipSeat { id: rightSeat2; name: "RightSeat2"; anchor: Qt.point(1, 0.5); position: Qt.point(-78, 0) }
    VipSeat { id: rightSeat3; name: "RightSeat3"; anchor: Qt.point(1, 0.5); position: Qt.point(-78, -150) }
    SceneObject {
        id: otherPlayers
        name: "OtherPlayersPanel"
        anchor: Qt.point(1, 0)
        pivot: Qt.point(1, 0)
        position: Qt.point(-40, 20)
        size: Qt.size(96, 96)
        active: false
        Picture {
            id: otherPlayersIcon
            name: "OtherPlayersIcon"
            size: Qt.size(88, 88)
            sprite: Theme.art("dragon_tiger/icon_players")
        }
    }

    SceneObject { id: resultLayer; name: "ResultLayer"; fill: true }

    SceneObject {
        id: bannerLayer
        name: "Banners"
        fill: true
        Picture {
            id: bettingStartBanner
            name: "BettingStartBanner"
            size: Qt.size(900, 170)
            active: false
            sprite: Theme.art("dragon_tiger/banner_betting_start")
            FadeGroup { id: bettingStartFade; alpha: 0; interactable: false; blocksPointer: false }
        }
        Picture {
            id: betCloseBanner
            name: "BetCloseBanner"
            size: Qt.size(900, 170)
            active: false
            sprite: Theme.art("dragon_tiger/banner_bets_closed")
            FadeGroup { id: betCloseFade; alpha: 0; interactable: false; blocksPointer: false }
        }
    }

    SceneObject {
        id: introPanel
        name: "RoundStartIntro"
        fill: true
        active: false
        Picture { fill: true; size: Qt.size(800, 400); sprite: Theme.art("common/dim") }
        Picture {
            id: dragonIntroFrame
            name: "DragonIntroFrame"
            position: Qt.point(-240, 0)
            size: Qt.size(360, 440)
            sprite: Theme.art("dragon_tiger/intro_frame_dragon")
        }
        Picture {
            id: tigerIntroFrame
            name: "TigerIntroFrame"
            position: Qt.point(240, 0)
            size: Qt.size(360, 440)
            sprite: Theme.art("dragon_tiger/intro_frame_tiger")
        }
        Picture {
            id: dragonIntro
            name: "DragonIntro"
            position: Qt.point(-240, 10)
            size: Qt.size(340, 340)
            sprite: Theme.art("dragon_tiger/intro_dragon")
        }
        Picture {
            id: tigerIntro
            name: "TigerIntro"
            position: Qt.point(240, 10)
            size: Qt.size(340, 340)
            sprite: Theme.art("dragon_tiger/intro_tiger")
        }
        Picture {
            id: vsIntro
            name: "VsIntro"
            size: Qt.size(240, 190)
            sprite: Theme.art("dragon_tiger/intro_vs")
            FadeGroup { id: vsFade; alpha: 0; interactable: false; blocksPointer: false }
        }
    }

    Picture {
        id: waitingPanel
        name: "WaitingPanel"
        position: Qt.point(0, -70)
        size: Qt.size(560, 130)
        borderLeft: 110; borderRight: 40; borderTop: 40; borderBottom: 40
        sprite: Theme.art("dragon_tiger/waiting_panel")
        Label {
            id: waitingLabel
            name: "WaitingText"
            anchor: Qt.point(0, 0.5)
            pivot: Qt.point(0, 0.5)
            position: Qt.point(120, 0)
            size: Qt.size(410, 50)
            text: "Waiting for the next round..."
            bold: true
            fontSize: Theme.body
            color: Theme.goldLight
        }
    }

    MoreMenu { id: moreMenu }
    FullHistoryPanel { id: fullHistory }
    RulesSheet { id: rulesSheet }

    // The lobby's own account and cashier panels, opened from the avatar and the add-coin button
    ProfilePanel { id: profileArea; manager.commonErrorPopup: toast.popup }
    WalletPanel { id: wallet; records: records.manager; messages: toast.popup; payment: paymentPage.payment }
    RecordPanel { id: records }
    PaymentPage { id: paymentPage }

    Toast { id: toast }
}
