import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Common
import Zorvik.Lobby

// The player's profile with its popups: name edit, avatar grid, bonus and phone binding. The area stays active
// so that its controller lives from the scene's start; the panel and the popups show and hide inside it.
SceneObject {
    id: root
    name: "ProfileArea"
    fill: true
    property alias manager: controller
    property alias panel: profile
    property alias bindingPopup: bindingPanel
    readonly property url chosenAvatar: preview.sprite

    ProfilePanelManager {
        id: controller
        profilePanel: profile
        profileCloseButton: profile.closeButton
        profilePhoto: photo
        userIdText: userId
        capitalText: capital
        bonusText: bonusAmount
        nameValueText: nameValue
        mobileValueText: mobileValue
        bonusPopup: bonus
        helpButton: help
        bonusTrueButton: bonusOk
        binding.bindingPhonePopup: bindingPanel
        binding.boundButton: bind
        binding.bindingCloseButton: bindingPanel.closeButton
        binding.phoneInputField: bindPhone
        binding.otpInputField: bindOtp
        binding.referralInputField: bindReferral
        binding.sendOtpButton: bindSend
        binding.sendOtpButtonText: bindSend.label
        binding.confirmBindingButton: bindConfirm
        editor.nameEditPopup: nameEdit
        editor.nameEditButton: editName
        editor.nameEditCloseButton: nameEdit.closeButton
        editor.nameEditSaveButton: saveName
        editor.nameInputField: nameInput
        editor.settingEditProfileButton: editAvatar
        editor.avatarSelectionPopup: avatars
        editor.avatarPopupCloseButton: avatars.closeButton
        editor.selectedAvatarImage: preview
        editor.avatarGrid: grid
        editor.keyboardPopupOffset: 150
    }

    // The panel -------------------------------------------------------------------------------------------
    Panel {
        id: profile
        name: "ProfilePanel"
        title: "Profile"
        closeHides: false
        bodySize: Qt.size(1040, 600)

        Picture {
            anchor: Qt.point(0, 1)
            pivot: Qt.point(0, 1)
            position: Qt.point(8, 0)
            size: Qt.size(290, 476)
            border: 24
            sprite: Theme.art("common/panel_inner")

            SceneObject {
                anchor: Qt.point(0.5, 1)
                pivot: Qt.point(0.5, 1)
                position: Qt.point(0, -36)
                size: Qt.size(210, 210)
                Picture { id: photo; name: "ProfilePhoto"; size: Qt.size(172, 172); sprite: Theme.defaultAvatar }
                Picture { fill: true; sprite: Theme.art("common/avatar_frame") }
                IconButton {
                    id: editAvatar
                    name: "EditAvatarButton"
                    anchor: Qt.point(1, 0)
                    pivot: Qt.point(1, 0)
                    position: Qt.point(6, -2)
                    size: Qt.size(72, 72)
                    icon: "common/icon_edit"
                }
            }
            Label {
                id: userId
                name: "UserIdText"
                anchor: Qt.point(0.5, 1)
                pivot: Qt.point(0.5, 1)
                position: Qt.point(0, -266)
                size: Qt.size(250, 34)
                fontSize: Theme.body
                color: Theme.goldLight
                text: "ID : --"
            }
            Label {
                anchor: Qt.point(0.5, 0)
                pivot: Qt.point(0.5, 0)
                position: Qt.point(0, 70)
                size: Qt.size(240, 90)
                wrap: true
                fontSize: Theme.small
                color: Theme.textMuted
                text: "Tap the pencil to choose another avatar"
            }
        }

        SceneObject {
            anchor: Qt.point(1, 1)
            pivot: Qt.point(1, 1)
            position: Qt.point(-8, -6)
            size: Qt.size(650, 460)
            // Four rows that fill the column's height, level with the avatar card beside them.
            LayoutGroup { arrangement: LayoutGroup.Vertical; spacing: 28; stretchAcross: true }

            KitRow {
                caption: "Name"
                size: Qt.size(650, 94)
                icon: "lobby/nav_profile"
                Label {
                    id: nameValue
                    name: "NameValueText"
                    anchor: Qt.point(0, 0.5)
                    pivot: Qt.point(0, 0.5)
                    position: Qt.point(210, 0)
                    size: Qt.size(330, 40)
                    horizontalAlignment: Text.AlignLeft
                    fontSize: Theme.heading - 2
                    bold: true
                    text: "--"
                }
                IconButton {
                    id: editName
                    name: "NameEditButton"
                    anchor: Qt.point(1, 0.5)
                    pivot: Qt.point(1, 0.5)
                    position: Qt.point(-10, 0)
                    size: Qt.size(68, 68)
                    icon: "common/icon_edit"
                }
            }
            KitRow {
                caption: "Mobile"
                size: Qt.size(650, 94)
                icon: "signin/icon_mobile"
                Label {
                    id: mobileValue
                    name: "MobileValueText"
                    anchor: Qt.point(0, 0.5)
                    pivot: Qt.point(0, 0.5)
                    position: Qt.point(210, 0)
                    size: Qt.size(250, 40)
                    horizontalAlignment: Text.AlignLeft
                    fontSize: Theme.heading - 2
                    bold: true
                    text: "--"
                }
                KitButton {
                    id: bind
                    name: "BoundButton"
                    anchor: Qt.point(1, 0.5)
                    pivot: Qt.point(1, 0.5)
                    position: Qt.point(-8, 0)
                    size: Qt.size(170, 68)
                    fontSize: Theme.body
                    text: "Bind"
                }
            }
            KitRow {
                caption: "Capital"
                size: Qt.size(650, 94)
                icon: "common/icon_coin"
                Label {
                    id: capital
                    name: "CapitalText"
                    anchor: Qt.point(0, 0.5)
                    pivot: Qt.point(0, 0.5)
                    position: Qt.point(210, 0)
                    size: Qt.size(330, 40)
                    horizontalAlignment: Text.AlignLeft
                    fontSize: Theme.heading - 2
                    bold: true
                    color: Theme.money
                    text: "--"
                }
            }
            KitRow {
                caption: "Bonus"
                size: Qt.size(650, 94)
                icon: "lobby/icon_bonus"
                Label {
                    id: bonusAmount
                    name: "BonusText"
                    anchor: Qt.point(0, 0.5)
                    pivot: Qt.point(0, 0.5)
                    position: Qt.point(210, 0)
                    size: Qt.size(330, 40)
                    horizontalAlignment: Text.AlignLeft
                    fontSize: Theme.heading - 2
                    bold: true
                    color: Theme.money
                    text: "--"
                }
                IconButton {
                    id: help
                    name: "HelpButton"
                    anchor: Qt.point(1, 0.5)
                    pivot: Qt.point(1, 0.5)
                    position: Qt.point(-10, 0)
                    size: Qt.size(68, 68)
                    icon: "common/icon_rules"
                }
            }
        }
    }

    // Name edit ---------------------------------------------------------------------------------------------
    Panel {
        id: nameEdit
        name: "NameEditPopup"
        title: "Change Name"
        closeHides: false
        bodySize: Qt.size(720, 380)
        // The field sits at the top, so that the popup's fixed rise clears the keyboard of a 21:9 screen too.
        InputField {
            id: nameInput
            name: "NameInputField"
            anchor: Qt.point(0.5, 1)
            pivot: Qt.point(0.5, 1)
            position: Qt.point(0, 0)
            size: Qt.size(600, 72)
            characterLimit: 40
            placeholder: "Your name"
        }
        Label {
            anchor: Qt.point(0.5, 1)
            pivot: Qt.point(0.5, 1)
            position: Qt.point(0, -86)
            size: Qt.size(600, 30)
            fontSize: Theme.small
            color: Theme.textMuted
            text: "3 to 30 characters; other players see it at the tables"
        }
        KitButton {
            id: saveName
            name: "NameEditSaveButton"
            anchor: Qt.point(0.5, 0)
            pivot: Qt.point(0.5, 0)
            position: Qt.point(0, 8)
            size: Qt.size(300, 88)
            text: "Save"
        }
    }

    // Avatar grid -------------------------------------------------------------------------------------------
    Panel {
        id: avatars
        name: "AvatarSelectionPopup"
        title: "Choose Avatar"
        closeHides: false
        bodySize: Qt.size(1080, 560)
        Picture {
            anchor: Qt.point(0, 0.5)
            pivot: Qt.point(0, 0.5)
            position: Qt.point(8, 0)
            size: Qt.size(250, 400)
            border: 24
            sprite: Theme.art("common/panel_inner")
            SceneObject {
                position: Qt.point(0, 40)
                size: Qt.size(190, 190)
                Picture { id: preview; name: "SelectedAvatarImage"; size: Qt.size(156, 156); sprite: photo.sprite; preserveAspect: true }
                Picture { fill: true; sprite: Theme.art("common/avatar_frame") }
            }
            Label {
                position: Qt.point(0, -110)
                size: Qt.size(220, 80)
                wrap: true
                fontSize: Theme.small
                color: Theme.textMuted
                text: "Tap an avatar to make it yours"
            }
        }
        SceneObject {
            id: grid
            name: "AvatarGrid"
            anchor: Qt.point(1, 0.5)
            pivot: Qt.point(1, 0.5)
            position: Qt.point(-8, 0)
            size: Qt.size(730, 330)
            LayoutGroup { arrangement: LayoutGroup.Cells; cellSize: Qt.size(140, 150); spacing: 6; fixedColumns: 5 }
            Repeater {
                model: 10
                ButtonBase {
                    id: choice
                    required property int index
                    name: "Avatar" + index
                    size: Qt.size(140, 150)
                    Picture {
                        name: "Avatar"
                        size: Qt.size(128, 128)
                        scale: choice.down ? 0.94 : 1
                        sprite: Theme.art("common/avatar_0" + choice.index)
                    }
                    Picture {
                        size: Qt.size(136, 136)
                        // qmllint disable unqualified
                        active: String(root.chosenAvatar) === Theme.art("common/avatar_0" + choice.index)
                        // qmllint enable unqualified
                        sprite: Theme.art("common/avatar_selected")
                    }
                }
            }
        }
    }

    // Bonus -------------------------------------------------------------------------------------------------
    Panel {
        id: bonus
        name: "BonusPopup"
        title: "Bonus"
        bodySize: Qt.size(960, 600)
        BonusContent {
            anchorMin: Qt.point(0, 0)
            anchorMax: Qt.point(1, 1)
            size: Qt.size(0, -100)
            position: Qt.point(0, 50)
        }
        KitButton {
            id: bonusOk
            name: "BonusTrueButton"
            anchor: Qt.point(0.5, 0)
            pivot: Qt.point(0.5, 0)
            position: Qt.point(0, 0)
            size: Qt.size(260, 84)
            text: "Got It"
        }
    }

    // Phone binding -----------------------------------------------------------------------------------------
    Panel {
        id: bindingPanel
        name: "BindingPhonePopup"
        title: "Bind Mobile"
        closeHides: false
        bodySize: Qt.size(840, 580)
        Label {
            anchor: Qt.point(0.5, 1)
            pivot: Qt.point(0.5, 1)
            position: Qt.point(0, 0)
            size: Qt.size(740, 30)
            fontSize: Theme.small
            color: Theme.textMuted
            text: "Bind your mobile to deposit and withdraw"
        }
        InputField {
            id: bindPhone
            name: "PhoneInputField"
            anchor: Qt.point(0, 1)
            pivot: Qt.point(0, 1)
            position: Qt.point(24, -40)
            size: Qt.size(500, 72)
            contentType: InputFieldBase.Phone
            characterLimit: 16
            icon: "signin/icon_mobile"
            prefix: "+91"
            placeholder: "Mobile number"
        }
        KitButton {
            id: bindSend
            name: "SendOtpButton"
            anchor: Qt.point(1, 1)
            pivot: Qt.point(1, 1)
            position: Qt.point(-24, -36)
            size: Qt.size(220, 80)
            kind: "secondary"
            fontSize: Theme.body
            text: "OTP"
        }
        InputField {
            id: bindOtp
            name: "OtpInputField"
            anchor: Qt.point(0.5, 1)
            pivot: Qt.point(0.5, 1)
            position: Qt.point(0, -128)
            size: Qt.size(728, 72)
            contentType: InputFieldBase.IntegerNumber
            characterLimit: 6
            placeholder: "6-digit OTP"
        }
        InputField {
            id: bindReferral
            name: "ReferralInputField"
            anchor: Qt.point(0.5, 1)
            pivot: Qt.point(0.5, 1)
            position: Qt.point(0, -216)
            size: Qt.size(728, 72)
            contentType: InputFieldBase.Alphanumeric
            characterLimit: 12
            placeholder: "Referral code (optional)"
        }
        Label {
            anchor: Qt.point(0.5, 1)
            pivot: Qt.point(0.5, 1)
            position: Qt.point(0, -304)
            size: Qt.size(728, 30)
            fontSize: Theme.small
            color: Theme.textMuted
            text: "The OTP comes by SMS; add a friend's referral code if you have one"
        }
        KitButton {
            id: bindConfirm
            name: "ConfirmBindingButton"
            anchor: Qt.point(0.5, 0)
            pivot: Qt.point(0.5, 0)
            position: Qt.point(0, 4)
            size: Qt.size(340, 88)
            text: "Bind"
        }
    }
}
