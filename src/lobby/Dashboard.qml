import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Common
import Zorvik.Cashier
import Zorvik.Lobby

// The lobby: the player's header, the carousel and the two game tiles, and the bar of account buttons.
SceneObject {
    id: scene
    name: "Dashboard"
    fill: true

    DashboardManager {
        id: dashboard
        profileFrameButton: avatarButton
        profilePanel: profileArea.panel
        profilePanelManager: profileArea.manager
        bindingPhonePopup: profileArea.bindingPopup
        settingsPanelController: settingsArea.controller
        mailPanel: mailArea.panel
        mailPanelController: mailArea.controller
        noticePanel: noticeArea.panel
        noticePanelController: noticeArea.controller
        referWinPopup: referralArea.panel
        referralController: referralArea.controller
        depositButton: deposit
        shopButton: shop
        helpButton: help
        bonusPanel: bonus
        mailButton: mail
        settingButton: settings
        exitButton: exit
        exitPopup: exitPanel
        exitConfirmButton: exitConfirm
        exitCancelButton: exitPanel.closeButton
        dragonTigerButton: dragonTigerTile
        soarixButton: soarixTile
        noticeButton: notice
        shareButton: share
        supportButton: support
        withdrawalButton: withdraw
        walletPanel: wallet
        walletPanelManager: wallet.manager
        chipOutPanel: withdrawal.panel
        chipOutUIController: withdrawal.manager
        loaderPanel: loader
        loaderText: loaderLabel
        profileImage: avatar
        userNameText: userName
        userIdText: userId
        balanceText: balancePlate.amount
        bonusText: bonusPlate.amount
        referralBonusText: referralPlate.amount
        playerLevelText: level
    }

    Picture { name: "Backdrop"; fill: true; sprite: Theme.art("lobby/hall") }

    // Header ------------------------------------------------------------------------------------------------
    Picture {
        name: "Header"
        anchorMin: Qt.point(0, 1)
        anchorMax: Qt.point(1, 1)
        pivot: Qt.point(0.5, 1)
        size: Qt.size(0, 128)
        border: 50
        sprite: Theme.art("lobby/header_bar")

        ButtonBase {
            id: avatarButton
            name: "ProfileFrameButton"
            anchor: Qt.point(0, 0.5)
            pivot: Qt.point(0, 0.5)
            position: Qt.point(24, 4)
            size: Qt.size(108, 108)
            Picture { id: avatar; name: "Avatar"; size: Qt.size(92, 92); sprite: Theme.defaultAvatar }
            Picture { fill: true; sprite: Theme.art("common/avatar_frame") }
            Picture {
                anchor: Qt.point(0.5, 0)
                position: Qt.point(0, 2)
                size: Qt.size(64, 30)
                sprite: Theme.art("lobby/vip_badge")
                Label { id: level; name: "PlayerLevelText"; fill: true; fontSize: Theme.small; bold: true; display: true }
            }
        }
        Label {
            id: userName
            name: "UserNameText"
            anchor: Qt.point(0, 0.5)
            pivot: Qt.point(0, 0.5)
            position: Qt.point(148, 20)
            size: Qt.size(260, 40)
            horizontalAlignment: Text.AlignLeft
            fontSize: Theme.heading
            display: true
            text: "Player"
        }
        Label {
            id: userId
            name: "UserIdText"
            anchor: Qt.point(0, 0.5)
            pivot: Qt.point(0, 0.5)
            position: Qt.point(148, -20)
            size: Qt.size(260, 30)
            horizontalAlignment: Text.AlignLeft
            fontSize: Theme.small
            color: Theme.textMuted
            text: "ID : --"
        }

        SceneObject {
            name: "Amounts"
            anchor: Qt.point(1, 0.5)
            pivot: Qt.point(1, 0.5)
            position: Qt.point(-24, 4)
            size: Qt.size(780, 64)
            LayoutGroup { spacing: 18; align: LayoutGroup.End }
            AmountPlate {
                id: balancePlate
                caption: "Balance"
                icon: "common/icon_coin"
                IconButton {
                    id: deposit
                    name: "DepositButton"
                    anchor: Qt.point(1, 0.5)
                    pivot: Qt.point(1, 0.5)
                    position: Qt.point(-4, 0)
                    size: Qt.size(56, 56)
                    icon: "lobby/icon_deposit"
                }
            }
            AmountPlate { id: bonusPlate; caption: "Bonus"; icon: "lobby/icon_bonus" }
            AmountPlate { id: referralPlate; caption: "Referral"; icon: "lobby/icon_referral" }
        }
    }

    // Carousel and games ------------------------------------------------------------------------------------
    SceneObject {
        id: middle
        name: "Middle"
        anchorMin: Qt.point(0, 0)
        anchorMax: Qt.point(1, 1)
        size: Qt.size(-48, -128 - 128)
        position: Qt.point(0, 0)

        // The carousel grows with a wider screen, up to the tiles' height, and the three stand together in
        // the middle, so that a wide lobby has no hole between them.
        SceneObject {
            name: "Games"
            readonly property real tilesWidth: 330 + 20 + 330
            readonly property real carouselWidth: Math.max(528, Math.min(middle.width - tilesWidth - 24, 440 * 528 / 360))
            size: Qt.size(carouselWidth + 24 + tilesWidth, 440)

            SceneObject {
                id: carousel
                name: "Carousel"
                anchor: Qt.point(0, 0.5)
                pivot: Qt.point(0, 0.5)
                size: Qt.size(parent.carouselWidth, parent.carouselWidth * 360 / 528)
                clip: true
                LadyImageSlider {
                    viewport: carousel
                    currentImageRect: current
                    currentImage: current
                    nextImageRect: following
                    nextImage: following
                    bottomFadeRect: caption
                    bottomFadeImage: caption
                    bottomFadeGroup: captionGroup
                    ladySprites: [Theme.art("lobby/slide_bonus"), Theme.art("lobby/slide_refer"),
                                  Theme.art("lobby/slide_withdraw"), Theme.art("lobby/slide_vip")]
                }
                Picture { id: current; name: "Current"; fill: true }
                Picture { id: following; name: "Next"; fill: true }
                Picture {
                    id: caption
                    name: "BottomFade"
                    anchorMin: Qt.point(0, 0)
                    anchorMax: Qt.point(1, 0)
                    pivot: Qt.point(0.5, 0)
                    size: Qt.size(0, 108)
                    sprite: Theme.art("lobby/carousel_fade")
                    FadeGroup { id: captionGroup }
                }
            }

            ButtonBase {
                id: dragonTigerTile
                name: "DragonTigerButton"
                anchor: Qt.point(1, 0.5)
                pivot: Qt.point(1, 0.5)
                position: Qt.point(-350, 0)
                size: Qt.size(330, 440)
                ButtonClickAnimation {}
                Picture { fill: true; sprite: Theme.art("lobby/tile_dragon_tiger") }
            }
            ButtonBase {
                id: soarixTile
                name: "SoarixButton"
                anchor: Qt.point(1, 0.5)
                pivot: Qt.point(1, 0.5)
                size: Qt.size(330, 440)
                ButtonClickAnimation {}
                Picture { fill: true; sprite: Theme.art("lobby/tile_soarix") }
            }
        }
    }

    // Bottom bar --------------------------------------------------------------------------------------------
    Picture {
        name: "BottomBar"
        anchorMin: Qt.point(0, 0)
        anchorMax: Qt.point(1, 0)
        pivot: Qt.point(0.5, 0)
        size: Qt.size(0, 120)
        border: 50
        sprite: Theme.art("lobby/bottom_bar")

        SceneObject {
            fill: true
            size: Qt.size(-48, 0)
            position: Qt.point(0, 24)
            LayoutGroup { spacing: 22; align: LayoutGroup.Center }
            IconButton { id: mail; name: "MailButton"; icon: "lobby/nav_mail"; caption: "Mail"; plate: false; size: Qt.size(80, 80) }
            IconButton { id: notice; name: "NoticeButton"; icon: "lobby/nav_notice"; caption: "Notice"; plate: false; size: Qt.size(80, 80) }
            IconButton { id: share; name: "ShareButton"; icon: "lobby/nav_refer"; caption: "Refer"; plate: false; size: Qt.size(80, 80) }
            IconButton { id: help; name: "HelpButton"; icon: "lobby/nav_bonus"; caption: "Bonus"; plate: false; size: Qt.size(80, 80) }
            IconButton { id: support; name: "SupportButton"; icon: "lobby/nav_support"; caption: "Support"; plate: false; size: Qt.size(80, 80) }
            IconButton { id: withdraw; name: "WithdrawalButton"; icon: "lobby/nav_withdrawal"; caption: "Withdraw"; plate: false; size: Qt.size(80, 80) }
            IconButton { id: shop; name: "ShopButton"; icon: "lobby/nav_shop"; caption: "Shop"; plate: false; size: Qt.size(80, 80) }
            IconButton { id: settings; name: "SettingButton"; icon: "lobby/nav_settings"; caption: "Settings"; plate: false; size: Qt.size(80, 80) }
            IconButton { id: exit; name: "ExitButton"; icon: "lobby/nav_exit"; caption: "Exit"; plate: false; size: Qt.size(80, 80) }
        }
    }

    // Panels ------------------------------------------------------------------------------------------------
    Panel {
        id: bonus
        name: "BonusPanel"
        title: "Bonus"
        bodySize: Qt.size(900, 560)
        BonusContent { fill: true }
    }

    Panel {
        id: exitPanel
        name: "ExitPopup"
        title: "Leave ZORVIK?"
        bodySize: Qt.size(640, 420)
        closeHides: false
        Picture {
            anchor: Qt.point(0.5, 1)
            pivot: Qt.point(0.5, 1)
            position: Qt.point(0, -2)
            size: Qt.size(160, 116)
            preserveAspect: true
            sprite: Theme.art("lobby/art_exit")
        }
        Label {
            anchor: Qt.point(0.5, 1)
            pivot: Qt.point(0.5, 1)
            position: Qt.point(0, -128)
            size: Qt.size(520, 36)
            wrap: true
            text: "Your balance stays safe. Come back soon!"
            color: Theme.textMuted
        }
        KitButton {
            id: exitConfirm
            name: "ExitConfirmButton"
            anchor: Qt.point(0.5, 0)
            pivot: Qt.point(0.5, 0)
            position: Qt.point(0, 6)
            size: Qt.size(280, 88)
            kind: "danger"
            text: "Exit"
        }
    }

    ProfilePanel {
        id: profileArea
        manager.dashboardManager: dashboard
        manager.dashboardNameText: userName
        manager.dashboardProfilePhoto: avatar
        manager.commonErrorPopup: toast.popup
    }
    SettingsPanel { id: settingsArea }
    MailPanel { id: mailArea }
    NoticePanel { id: noticeArea }
    ReferralPopup { id: referralArea; controller.commonErrorPopup: toast.popup }

    SceneObject {
        id: loader
        name: "LoaderPanel"
        fill: true
        Picture { fill: true; sprite: Theme.art("common/dim"); hitTarget: true }
        Spinner { LoaderSpinner {} }
        Label {
            id: loaderLabel
            name: "LoaderText"
            position: Qt.point(0, -90)
            size: Qt.size(400, 40)
            fontSize: Theme.heading
            display: true
            color: Theme.goldLight
        }
    }

    // Cashier ----------------------------------------------------------------------------------------------
    WalletPanel { id: wallet; records: records.manager; messages: toast.popup; payment: paymentPage.payment }
    RecordPanel { id: records }
    WithdrawalPanel { id: withdrawal; messages: toast.popup }
    PaymentPage { id: paymentPage }

    Toast { id: toast }
}
