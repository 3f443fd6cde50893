import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Common
import Zorvik.Signin

// The password reset form of the auth popup: the phone number and its code, the new password twice, and a way
// back to the login panel.
Panel {
    id: root
    name: "ForgetPasswordPanel"
    title: "Reset Password"
    dimmed: false
    closeHides: false
    bodySize: Qt.size(800, 560)
    property alias manager: controller
    property alias backButton: back

    ForgetPasswordPanelManager {
        id: controller
        forgetPasswordPanel: root
        closeButton: root.closeButton
        otpButton: send
        otpButtonText: send.label
        okButton: ok
        phoneInputField: phone
        otpInputField: otp
        passwordInputField: password
        repeatPasswordInputField: repeat
        loaderPanel: busy
    }

    InputField {
        id: phone
        name: "PhoneInputField"
        anchor: Qt.point(0, 1)
        pivot: Qt.point(0, 1)
        position: Qt.point(24, -4)
        size: Qt.size(472, 72)
        icon: "signin/icon_mobile"
        prefix: "+91"
        placeholder: "Mobile number"
    }
    KitButton {
        id: send
        name: "OtpButton"
        anchor: Qt.point(1, 1)
        pivot: Qt.point(1, 1)
        position: Qt.point(-24, 0)
        size: Qt.size(200, 80)
        kind: "secondary"
        fontSize: Theme.body
        text: "OTP"
    }
    InputField {
        id: otp
        name: "OtpInputField"
        anchor: Qt.point(0.5, 1)
        pivot: Qt.point(0.5, 1)
        position: Qt.point(0, -92)
        size: Qt.size(688, 72)
        placeholder: "6-digit OTP"
    }
    InputField {
        id: password
        name: "PasswordInputField"
        anchor: Qt.point(0, 1)
        pivot: Qt.point(0, 1)
        position: Qt.point(24, -180)
        size: Qt.size(336, 72)
        placeholder: "New password"
    }
    InputField {
        id: repeat
        name: "RepeatPasswordInputField"
        anchor: Qt.point(1, 1)
        pivot: Qt.point(1, 1)
        position: Qt.point(-24, -180)
        size: Qt.size(336, 72)
        placeholder: "Repeat password"
    }
    Label {
        anchor: Qt.point(0.5, 1)
        pivot: Qt.point(0.5, 1)
        position: Qt.point(0, -272)
        size: Qt.size(688, 30)
        text: "The code comes by SMS; a new password has at least 4 characters"
        fontSize: Theme.small
        color: Theme.textMuted
    }
    LinkButton {
        id: back
        name: "BackToLoginButton"
        anchor: Qt.point(0, 0)
        pivot: Qt.point(0, 0)
        position: Qt.point(24, 12)
        size: Qt.size(280, 72)
        text: "Back to log in"
    }
    KitButton {
        id: ok
        name: "OkButton"
        anchor: Qt.point(1, 0)
        pivot: Qt.point(1, 0)
        position: Qt.point(-24, 4)
        size: Qt.size(320, 88)
        text: "Reset"
    }

    SceneObject {
        id: busy
        name: "LoaderPanel"
        fill: true
        size: Qt.size(24, 24)
        Picture { fill: true; border: 24; sprite: Theme.art("common/panel_inner"); hitTarget: true; opacity: 0.92 }
        Spinner { LoaderSpinner {} }
    }
}
