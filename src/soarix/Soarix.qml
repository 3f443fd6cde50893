import QtQml as Qml
import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Platform
import Zorvik.Common
import Zorvik.Soarix

// The crash game: a night sky, the chart with its glowing curve and the plane at the tip, the multiplier huge
// in the middle, the strip of past crashes under it, and under the right thumb the chips, the mode switch and
// the one big bet button.
SceneObject {
    id: scene
    name: "Soarix"
    fill: true

    SoarixGameManager {
        round.waitingSection: waitingSection
        round.waitingMultiplierText: waitingMultiplier
        round.startsInText: startsIn
        round.countdownText: countdown
        round.countdownProgressFill: countdownFill
        round.flyingMultiplierText: flyingMultiplier
        round.resultText: result
        round.graphGraphic: graph

        bet.betButton: betButton
        bet.betButtonText: betButtonText
        bet.balanceText: balance
        bet.commonErrorPopup: toast.popup

        chips.chip10Button: chip10
        chips.chip50Button: chip50
        chips.chip100Button: chip100
        chips.chip500Button: chip500
        chips.chip1000Button: chip1000
        chips.chip5000Button: chip5000
        chips.chip10000Button: chip10000
        chips.selectedAmountText: selectedAmount
        chips.clearBetButton: clearButton
        chips.manualButton: manualButton
        chips.autoButton: autoButton

        axes.multiplier100Text: y100
        axes.multiplier120Text: y120
        axes.multiplier140Text: y140
        axes.multiplier160Text: y160
        axes.multiplier180Text: y180
        axes.time0Text: x0
        axes.time2Text: x2
        axes.time4Text: x4
        axes.time6Text: x6
        axes.time8Text: x8
        axes.time10Text: x10
        axes.yAxisLabelsContainer: yLabels
        axes.xAxisLabelsContainer: xLabels

        plane.planeContainer: planeContainer
        plane.planeGlowImage: planeGlow
        plane.waitingPlaneContainer: waitingPlaneGroup
        plane.waitingPlaneImage: waitingPlane
        plane.rotationArrowsImage: waitingArrows
        plane.blastContainer: blast
        plane.blastImage: blastImage
        plane.blastFrames: blastImage.frames

        history.multiplierContent: stripContent
        history.multiplierItemTemplate: stripEntry
        history.multiplierScrollRect: strip
        history.fullHistoryButton: historyButton
        history.historyPopupPanel: roadPopup
        history.historyPanelController: road

        chrome.moreButton: moreButton
        chrome.moreMenuPanel: moreMenu
        chrome.backButton: backButton
        chrome.lobbyButton: lobbyButton
        chrome.ruleButton: rulesButton
        chrome.musicButton: musicButton
        chrome.soundButton: soundButton
        chrome.musicOnIcon: musicOn
        chrome.musicOffIcon: musicOff
        chrome.soundOnIcon: soundOn
        chrome.soundOffIcon: soundOff
        chrome.profileImage: avatar
        chrome.defaultProfileSprite: Theme.defaultAvatar
        chrome.commonRulesPopup: rulesSheet.rules

        feedback.winPopupPanel: winPopup
        feedback.cashoutText: cashoutText
        feedback.winAmountText: winAmount
    }

    // The game's services, kept across scenes by the first copy; a later copy removes itself.
    SceneObject {
        name: "SoarixServices"
        size: Qt.size(0, 0)
        SoarixSocketManager {}
        SoarixAPIService {}
    }
    SceneObject {
        name: "Audio"
        size: Qt.size(0, 0)
        AudioSource { id: musicSource; loop: true }
        AudioSource { id: effectsSource }
        GameAudioManager {
            musicAudioSource: musicSource
            sfxAudioSource: effectsSource
            soarixBackgroundMusic: AudioClip { source: Theme.sound("soarix_music") }
            soarixChipSelectSound: AudioClip { source: Theme.sound("soarix_chip_select") }
            soarixBetPlaceSound: AudioClip { source: Theme.sound("soarix_bet_place") }
            soarixFlightStartSound: AudioClip { source: Theme.sound("soarix_flight_start") }
            soarixCashoutSound: AudioClip { source: Theme.sound("soarix_cashout") }
            soarixCrashSound: AudioClip { source: Theme.sound("soarix_crash") }
        }
    }

    // The night sky, wide enough for 21:9, and its stars.
    Picture {
        name: "Sky"
        size: Qt.size(Math.max(1680, scene.width), 720)
        sprite: Theme.art("soarix/sky")
    }
    SceneObject {
        name: "Stars"
        fill: true
        FlightStarSpawner {
            starTemplate: Qml.Component {
                Picture {
                    sprite: Theme.art("soarix/star")
                    FlightStar {}
                }
            }
        }
    }

    // ---- the chart, left of the controls
    SceneObject {
        id: chartArea
        name: "Chart"
        anchorMin: Qt.point(0, 0)
        anchorMax: Qt.point(1, 1)
        pivot: Qt.point(0, 0)
        position: Qt.point(20, 96)
        size: Qt.size(-20 - 420, -96 - 104)

        // How far inside the chart's sides the time axis clips; the frame's line lies just outside them.
        readonly property real frameInset: 4
        // The plot's width, from its left at 224: a time label a step past the 10 s place stands at 108 % of it,
        // and with half its own width beyond ends where the time axis clips.
        readonly property real plotWidth: (width - 224 - x10.width / 2 - frameInset) / 1.08

        Picture {
            name: "Frame"
            fill: true
            size: Qt.size(16, 16)
            border: 40
            sprite: Theme.art("soarix/chart_frame")
        }

        // The multiplier axis, left of the plot.
        SceneObject {
            id: yLabels
            name: "YAxis"
            fill: true
            AxisLabel { id: y100; text: "1.00x" }
            AxisLabel { id: y120; text: "1.20x" }
            AxisLabel { id: y140; text: "1.40x" }
            AxisLabel { id: y160; text: "1.60x" }
            AxisLabel { id: y180; text: "1.80x" }
        }

        // The plot: clips the curve.
        SceneObject {
            id: plot
            name: "Plot"
            anchorMin: Qt.point(0, 0)
            anchorMax: Qt.point(0, 1)
            pivot: Qt.point(0, 0)
            position: Qt.point(224, 52)
            size: Qt.size(chartArea.plotWidth, -52 - 28)
            clip: true
            // The multiplier labels span the height that the curve's tip climbs to, so the tip stands level with
            // the label of the multiplier it shows.
            SoarixGraphGraphic { id: graph; name: "Graph"; graphHeightPadding: 0.78 }
        }

        // The time axis, under the plot and as wide: six labels at the curve's 0 to 10 s, 0 to 90 % of the width,
        // each placed from the axis's left edge, so that the table slides them by their positions in flight. In
        // flight a seventh shows up to a step past the 10 s place; the plot's width leaves it room inside the
        // frame, where the axis clips.
        SceneObject {
            name: "XAxisClip"
            anchorMin: Qt.point(0, 0)
            anchorMax: Qt.point(1, 0)
            pivot: Qt.point(0, 0)
            position: Qt.point(180, 14)
            size: Qt.size(-180 - chartArea.frameInset, 32)
            clip: true
            SceneObject {
                id: xLabels
                name: "XAxis"
                anchorMin: Qt.point(0, 0)
                anchorMax: Qt.point(0, 1)
                pivot: Qt.point(0, 0)
                position: Qt.point(224 - 180, 0)
                size: Qt.size(chartArea.plotWidth, 0)
                TimeLabel { id: x0; text: "0s"; share: 0 }
                TimeLabel { id: x2; text: "2s"; share: 0.18 }
                TimeLabel { id: x4; text: "4s"; share: 0.36 }
                TimeLabel { id: x6; text: "6s"; share: 0.54 }
                TimeLabel { id: x8; text: "8s"; share: 0.72 }
                TimeLabel { id: x10; text: "10s"; share: 0.9 }
            }
        }

        // Betting: the waiting plane among its arrows, the countdown and its bar. Like the flight's and the
        // crash's pieces, it waits hidden until the table has set its first state.
        SceneObject {
            id: waitingSection
            name: "Waiting"
            active: false
            fill: true
            SceneObject {
                id: waitingPlaneGroup
                name: "WaitingPlane"
                position: Qt.point(0, 70)
                size: Qt.size(220, 220)
                Picture { id: waitingArrows; name: "Arrows"; size: Qt.size(200, 200); sprite: Theme.art("soarix/waiting_arrows") }
                Picture { id: waitingPlane; name: "Plane"; size: Qt.size(150, 75); sprite: Theme.art("soarix/waiting_plane") }
            }
            Figures {
                id: waitingMultiplier
                name: "WaitingMultiplier"
                position: Qt.point(0, 206)
                size: Qt.size(200, 40)
                text: "1.00x"
                fontSize: Theme.heading
                color: Theme.textMuted
            }
            Label {
                id: startsIn
                name: "StartsIn"
                position: Qt.point(0, -70)
                size: Qt.size(520, 44)
                text: "Starts in"
                display: true
                fontSize: Theme.heading
                color: Theme.goldLight
            }
            Figures {
                id: countdown
                name: "Countdown"
                position: Qt.point(0, -124)
                size: Qt.size(300, 64)
                text: "--"
                fontSize: 56
            }
            Picture {
                name: "CountdownTrack"
                position: Qt.point(0, -172)
                size: Qt.size(360, 20)
                border: 10
                sprite: Theme.art("common/progress_track")
                Picture {
                    id: countdownFill
                    name: "CountdownFill"
                    fill: true
                    sprite: Theme.art("common/progress_fill")
                    fillAmount: 0
                }
            }
        }

        // Flying: the multiplier, huge, over the open sky right of the climb: the plane rises through the
        // plot's left 30 % (it reaches 1.80x there, at 3.4 s) and then flies along the top, so the figures,
        // kept clear of its nose by a margin, never lie under it at any width. At the crash the banner carries
        // the words high in the chart and the crash point stands under them, clear of the blast, both above the
        // win popup's place.
        Figures {
            id: flyingMultiplier
            name: "FlyingMultiplier"
            readonly property real clearLeft: plot.x + plot.width * 0.302 + 24
            active: false
            anchor: Qt.point(0, 0.5)
            pivot: Qt.point(0, 0.5)
            position: Qt.point(clearLeft, 40)
            size: Qt.size(Math.min(560, plot.x + plot.width - 8 - clearLeft), 150)
            text: "1.00x"
            fontSize: 128
            bold: true
            color: Theme.text
        }

        // The middle of the crash's words, from the chart's middle: under the multiplier, within the frame.
        readonly property real crashCentre: Math.min(flyingMultiplier.clearLeft + flyingMultiplier.width / 2,
                                                     width - 290) - width / 2

        // The plane rides just above the curve's tip, its propeller over it: the table holds the point under its
        // nose (the pivot) a little left of and above the tip, bobbing, and tilts it with the curve.
        SceneObject {
            id: planeContainer
            name: "Plane"
            active: false
            pivot: Qt.point(0.85, 0.35)
            size: Qt.size(140, 70)
            Picture { id: planeGlow; name: "Glow"; size: Qt.size(230, 144); sprite: Theme.art("soarix/plane_glow") }
            Picture { name: "Body"; fill: true; sprite: Theme.art("soarix/plane") }
        }
        // The blast is drawn last in a layer of its own, under the crash's words.
        SceneObject {
            name: "BlastLayer"
            fill: true
            SceneObject {
                id: blast
                name: "Blast"
                size: Qt.size(200, 200)
                Picture {
                    id: blastImage
                    name: "Frames"
                    fill: true
                    readonly property list<url> frames: Array.from({ length: 12 }, (_, index) => Theme.art("soarix/blast_" + (index < 10 ? "0" : "") + index))
                    KeptPictures { sources: blastImage.frames; holding: true }   // every crash shows it
                }
            }
        }
        // The crash's words stand in front of the blast.
        Picture {
            id: flewAwayBackdrop
            name: "FlewAway"
            position: Qt.point(chartArea.crashCentre, 174)
            size: Qt.size(540, 171)
            sprite: Theme.art("soarix/flew_away")
            active: result.active
        }
        // The crash point stands below the reach of a blast along the top of the chart; a blast lower down, at an
        // early crash, has it stand right of the blast's reach, within the frame.
        Figures {
            id: result
            readonly property real blastReach: blast.width * 100 / 240 + 6  // the fireball, ragged edge and all
            readonly property real row: 9
            readonly property bool blastBeside: blast.position.y - blastReach < row + shownHeight / 2
            name: "Result"
            active: false
            position: Qt.point(!blastBeside ? chartArea.crashCentre
                                            : Math.min(Math.max(chartArea.crashCentre, blast.position.x + blastReach + shownWidth / 2),
                                                       chartArea.width / 2 - 24 - shownWidth / 2), row)
            size: Qt.size(560, 130)
            text: ""
            firstLine: 1
            fontSize: 112
            bold: true
            color: Theme.danger
        }
    }

    // ---- the strip of past crashes under the chart
    Picture {
        name: "StripBar"
        anchorMin: Qt.point(0, 0)
        anchorMax: Qt.point(1, 0)
        pivot: Qt.point(0, 0)
        position: Qt.point(20, 22)
        size: Qt.size(-20 - 420, 64)
        border: 28
        sprite: Theme.art("common/panel_inner")
        ScrollView {
            id: strip
            name: "Strip"
            vertical: false
            anchorMin: Qt.point(0, 0)
            anchorMax: Qt.point(1, 1)
            pivot: Qt.point(0, 0)
            position: Qt.point(12, 0)
            size: Qt.size(-12 - 84, 0)
            SceneObject {
                id: stripContent
                name: "Content"
                anchor: Qt.point(0, 0.5)
                pivot: Qt.point(0, 0.5)
                size: Qt.size(100, 44)
                LayoutGroup { arrangement: LayoutGroup.Horizontal; spacing: 8; fitContent: true; align: LayoutGroup.Center }
            }
        }
        IconButton {
            id: historyButton
            name: "HistoryButton"
            anchor: Qt.point(1, 0.5)
            pivot: Qt.point(1, 0.5)
            position: Qt.point(-4, 0)
            size: Qt.size(72, 72)
            icon: "common/icon_history"
        }
    }
    // An entry is as wide as its figures, 100.00x and longer included. Only whole entries show: one that an
    // edge of the strip would cut is left out, so no figure shows without its first digits.
    Qml.Component {
        id: stripEntry
        Picture {
            id: pill
            size: Qt.size(Math.max(104, Math.ceil(figures.advanceWidth) + 32 + 14), 44)
            // qmllint disable unqualified
            readonly property real leftEdge: stripContent.x + x
            opacity: leftEdge >= strip.contentX - 0.5 && leftEdge + width <= strip.contentX + strip.width + 0.5 ? 1 : 0
            // qmllint enable unqualified
            sprite: Theme.art("soarix/multiplier_pill")
            SoarixMultiplierItem { id: entry; backgroundImage: pill; statusDotImage: dot; multiplierText: entryText }
            TextMetrics { id: figures; font.family: Theme.bodyFont; font.pixelSize: Theme.small; font.bold: true; text: entryText.shownText }
            Picture { id: dot; anchor: Qt.point(0, 0.5); position: Qt.point(20, 0); size: Qt.size(16, 16); sprite: Theme.art("soarix/dot") }
            Label { id: entryText; anchor: Qt.point(0, 0.5); pivot: Qt.point(0, 0.5); position: Qt.point(32, 0); size: Qt.size(pill.width - 38, 30); fontSize: Theme.small; bold: true }
        }
    }

    // ---- the top bar: back, the player, the balance, history and more
    Picture {
        name: "TopBar"
        anchorMin: Qt.point(0, 1)
        anchorMax: Qt.point(1, 1)
        pivot: Qt.point(0.5, 1)
        size: Qt.size(0, 84)
        border: 40
        sprite: Theme.art("soarix/top_bar")

        IconButton { id: backButton; name: "BackButton"; anchor: Qt.point(0, 0.5); pivot: Qt.point(0, 0.5); position: Qt.point(16, 0); size: Qt.size(72, 72); icon: "common/icon_back" }
        Picture {
            name: "AvatarFrame"
            anchor: Qt.point(0, 0.5); pivot: Qt.point(0, 0.5); position: Qt.point(104, 0)
            size: Qt.size(64, 64)
            sprite: Theme.art("common/avatar_frame")
            Picture { id: avatar; name: "Avatar"; size: Qt.size(52, 52); preserveAspect: true }
        }
        Label {
            name: "GameTitle"
            anchor: Qt.point(0.5, 0.5)
            size: Qt.size(300, 56)
            text: "SOARIX"
            display: true
            fontSize: Theme.title
            color: Theme.gold
        }
        Picture {
            name: "BalancePlate"
            anchor: Qt.point(1, 0.5); pivot: Qt.point(1, 0.5); position: Qt.point(-112, 0)
            size: Qt.size(260, 56)
            border: 26
            sprite: Theme.art("common/amount_plate")
            Picture { anchor: Qt.point(0, 0.5); pivot: Qt.point(0, 0.5); position: Qt.point(6, 0); size: Qt.size(44, 44); sprite: Theme.art("common/icon_coin") }
            Label { id: balance; name: "Balance"; anchor: Qt.point(0, 0.5); pivot: Qt.point(0, 0.5); position: Qt.point(58, 0); size: Qt.size(186, 40); text: ""; bold: true; fontSize: Theme.heading; color: Theme.money; horizontalAlignment: Text.AlignLeft }
        }
        IconButton { id: moreButton; name: "MoreButton"; anchor: Qt.point(1, 0.5); pivot: Qt.point(1, 0.5); position: Qt.point(-16, 0); size: Qt.size(72, 72); icon: "common/icon_more" }
    }

    // ---- under the right thumb: chips, amount, mode and the bet button
    SceneObject {
        name: "Controls"
        anchorMin: Qt.point(1, 0)
        anchorMax: Qt.point(1, 1)
        pivot: Qt.point(1, 0)
        position: Qt.point(-16, 22)
        size: Qt.size(396, -22 - 96)

        Picture {
            name: "Tray"
            fill: true
            border: 28
            sprite: Theme.art("common/panel_inner")
        }
        SceneObject {
            name: "Chips"
            anchor: Qt.point(0.5, 1)
            pivot: Qt.point(0.5, 1)
            position: Qt.point(0, -14)
            size: Qt.size(372, 168)
            LayoutGroup { arrangement: LayoutGroup.Cells; fixedColumns: 4; cellSize: Qt.size(84, 80); spacing: 8; align: LayoutGroup.Center }
            Chip { id: chip10; amount: 10 }
            Chip { id: chip50; amount: 50 }
            Chip { id: chip100; amount: 100 }
            Chip { id: chip500; amount: 500 }
            Chip { id: chip1000; amount: 1000 }
            Chip { id: chip5000; amount: 5000 }
            Chip { id: chip10000; amount: 10000 }
        }
        Picture {
            name: "AmountPlate"
            anchor: Qt.point(0.5, 1)
            pivot: Qt.point(0.5, 1)
            position: Qt.point(-40, -196)
            size: Qt.size(268, 60)
            border: 26
            sprite: Theme.art("common/amount_plate")
            Picture { anchor: Qt.point(0, 0.5); pivot: Qt.point(0, 0.5); position: Qt.point(8, 0); size: Qt.size(44, 44); sprite: Theme.art("common/icon_coin") }
            Figures { id: selectedAmount; name: "SelectedAmount"; anchor: Qt.point(0.5, 0.5); position: Qt.point(20, 0); size: Qt.size(180, 44); text: "10"; fontSize: 36; color: Theme.goldLight }
        }
        IconButton { id: clearButton; name: "ClearButton"; anchor: Qt.point(1, 1); pivot: Qt.point(1, 1); position: Qt.point(-14, -188); size: Qt.size(76, 76); icon: "common/icon_clear" }
        Picture {
            name: "ModeSwitch"
            anchor: Qt.point(0.5, 1)
            pivot: Qt.point(0.5, 1)
            position: Qt.point(0, -272)
            size: Qt.size(340, 76)
            border: 32
            sprite: Theme.art("soarix/mode_track")
            ModeSegment { id: manualButton; name: "ManualButton"; position: Qt.point(-82, 0); caption: "MANUAL" }
            ModeSegment { id: autoButton; name: "AutoButton"; position: Qt.point(82, 0); caption: "AUTO" }
        }
        ButtonBase {
            id: betButton
            name: "BetButton"
            anchor: Qt.point(0.5, 0)
            pivot: Qt.point(0.5, 0)
            position: Qt.point(0, 16)
            size: Qt.size(364, 190)
            readonly property bool cashOut: betButtonText.text.indexOf("CASH OUT") === 0
            // Three faces, each loaded once. A hidden picture lets its image go, so the faces that are not
            // shown are made clear instead, and changing face in the tap loads nothing.
            BetFace { sprite: Theme.art("soarix/bet_button_waiting"); shown: !betButton.interactable }
            BetFace { sprite: Theme.art("soarix/bet_button_cashout"); shown: betButton.interactable && betButton.cashOut; pressed: betButton.down }
            BetFace { sprite: Theme.art("soarix/bet_button_bet"); shown: betButton.interactable && !betButton.cashOut; pressed: betButton.down }
            Figures {
                id: betButtonText
                name: "BetButtonText"
                fill: true
                position: Qt.point(0, betButton.down ? -2 : 2)
                size: Qt.size(-60, -24)
                text: "BET"
                fontSize: 48
                bold: true
                color: betButton.interactable ? Theme.text : Theme.textMuted
            }
        }
    }

    // ---- the win popup, in the lower half of the chart
    Picture {
        id: winPopup
        name: "WinPopup"
        // Hung from the top edge by its own bottom edge: it starts just under the screen, so that it shows from
        // the first frame of its slide, and leaves above the screen.
        anchor: Qt.point(0.5, 1)
        pivot: Qt.point(0.5, 0)
        position: Qt.point(-200, -601)
        size: Qt.size(400, 209)
        sprite: Theme.art("soarix/win_popup")
        Label { id: cashoutText; name: "CashoutText"; position: Qt.point(0, -14); size: Qt.size(340, 62); wrap: true; text: ""; bold: true; fontSize: Theme.body; color: Theme.goldLight }
        Figures { id: winAmount; name: "WinAmount"; position: Qt.point(0, -66); size: Qt.size(320, 50); text: ""; fontSize: 44; bold: true; color: Theme.money }
    }

    // ---- the more menu, below the more button
    Picture {
        id: moreMenu
        name: "MoreMenu"
        anchor: Qt.point(1, 1)
        pivot: Qt.point(1, 1)
        position: Qt.point(-12, -92)
        size: Qt.size(280, 356)
        border: 32
        sprite: Theme.art("common/menu_panel")
        hitTarget: true
        LayoutGroup { arrangement: LayoutGroup.Vertical; spacing: 4; paddingTop: 18; paddingLeft: 18; paddingRight: 18; stretchAcross: true }
        MenuRow { id: rulesButton; name: "RulesButton"; caption: "Rules"; icon: "common/icon_rules" }
        MenuRow {
            id: musicButton
            name: "MusicButton"
            caption: "Music"
            Picture { id: musicOn; anchor: Qt.point(0, 0.5); position: Qt.point(36, 0); size: Qt.size(56, 56); sprite: Theme.art("common/icon_music_on") }
            Picture { id: musicOff; anchor: Qt.point(0, 0.5); position: Qt.point(36, 0); size: Qt.size(56, 56); sprite: Theme.art("common/icon_music_off"); active: false }
        }
        MenuRow {
            id: soundButton
            name: "SoundButton"
            caption: "Sound"
            Picture { id: soundOn; anchor: Qt.point(0, 0.5); position: Qt.point(36, 0); size: Qt.size(56, 56); sprite: Theme.art("common/icon_sound_on") }
            Picture { id: soundOff; anchor: Qt.point(0, 0.5); position: Qt.point(36, 0); size: Qt.size(56, 56); sprite: Theme.art("common/icon_sound_off"); active: false }
        }
        MenuRow { id: lobbyButton; name: "LobbyButton"; caption: "Lobby"; icon: "common/icon_home" }
    }

    // ---- the road grid popup
    Panel {
        id: roadPopup
        name: "RoadPopup"
        title: "Round History"
        bodySize: Qt.size(1000, 440)
        closeHides: true
        SceneObject {
            name: "Road"
            fill: true
            SoarixHistoryPanel {
                id: road
                historyPanel: roadPopup
                historyScrollRect: roadScroll
                historyGrid: roadGrid
                cellTemplate: roadCell
            }
            ScrollView {
                id: roadScroll
                name: "RoadScroll"
                vertical: false
                wholeEntries: true
                fill: true
                size: Qt.size(-24, -24)
                SceneObject {
                    id: roadGrid
                    name: "Grid"
                    anchor: Qt.point(0, 1)
                    pivot: Qt.point(0, 1)
                    LayoutGroup { arrangement: LayoutGroup.Cells; fixedRows: 5; cellSize: Qt.size(48, 48); spacing: 4; paddingTop: 8; paddingLeft: 8; paddingBottom: 8; paddingRight: 8 }
                    RoadCell {}
                }
            }
        }
    }
    Qml.Component { id: roadCell; RoadCell {} }

    // ---- the rules sheet and the message box, over everything
    RulesSheet { id: rulesSheet }
    Toast { id: toast }

    // ---- pieces
    // The label's right edge stands just left of the plot; its figures stand at its far left, so that the
    // plane, whose body trails its nose by most of its length, takes off clear of them.
    component AxisLabel: Label {
        size: Qt.size(190, 28)
        fontSize: Theme.small
        color: Theme.textMuted
        horizontalAlignment: Text.AlignLeft
    }
    component TimeLabel: Label {
        property real share  // of the axis's width
        anchor: Qt.point(0, 0.5)
        position: Qt.point(share * (parent ? parent.width : 0), 0)
        size: Qt.size(60, 28)
        fontSize: Theme.small
        color: Theme.textMuted
    }
    component Chip: ButtonBase {
        property int amount
        size: Qt.size(80, 80)
        Picture { fill: true; sprite: Theme.art("soarix/chip_" + parent.amount); opacity: parent.interactable ? 1 : 0.45; scale: parent.down ? 0.94 : 1 }
    }
    component BetFace: Picture {
        property bool shown: false
        property bool pressed: false
        fill: true
        border: 56
        opacity: !shown ? 0 : pressed ? 0.85 : 1
    }
    component ModeSegment: ButtonBase {
        id: segment
        property string caption
        size: Qt.size(156, 62)
        // The controller marks the chosen mode by this colour; the segment shows the picture of that state,
        // untinted.
        PictureBase {
            id: face
            readonly property bool chosen: Qt.colorEqual(face.color, "#F28C00")
            fill: true
            color: "#65769A"
            Picture {
                fill: true
                border: 28
                sprite: Theme.art(face.chosen ? "soarix/mode_on" : "soarix/mode_off")
                opacity: segment.interactable ? 1 : 0.55
            }
        }
        Label { fill: true; text: segment.caption; display: true; fontSize: Theme.body; color: face.chosen ? Theme.text : Theme.textMuted }
    }
    component MenuRow: ButtonBase {
        id: row
        property string caption
        property string icon
        size: Qt.size(244, 76)
        Picture { fill: true; border: 20; sprite: Theme.art("common/row"); opacity: row.down ? 0.8 : 1 }
        Picture { visible: row.icon !== ""; anchor: Qt.point(0, 0.5); position: Qt.point(36, 0); size: Qt.size(56, 56); sprite: row.icon !== "" ? Theme.art(row.icon) : "" }
        Label { anchor: Qt.point(0, 0.5); pivot: Qt.point(0, 0.5); position: Qt.point(80, 0); size: Qt.size(150, 40); text: row.caption; bold: true; color: Theme.goldLight; horizontalAlignment: Text.AlignLeft }
    }
    // The grid keeps a cell for every crash of the session, so a cell is drawn by as few items as will do:
    // its ground is one stretched image and its dot one circle, without the kit picture's other ways of drawing.
    // A hidden dot is a plain square: the scene graph keeps an outline for every rectangle, shown or not, and
    // a round one with a border costs some hundred points, in the many cells that hold no result.
    component RoadCell: PictureBase {
        id: cell
        size: Qt.size(48, 48)
        sprite: Theme.art("soarix/road_cell")
        Image { anchors.fill: parent; source: Theme.shownMipmapped(cell.sprite); mipmap: true }
        PictureBase {
            id: dot
            name: "Dot"
            active: false
            size: Qt.size(30, 30)
            Rectangle {
                anchors.fill: parent
                radius: dot.active ? width / 2 : 0
                color: dot.color
                border.width: dot.active ? 2 : 0
                border.color: Qt.lighter(dot.color, 1.4)
            }
        }
    }
}
