import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Common
import Zorvik.Signin

// The sign-in form of the auth popup: the mobile number, the code sent to it, and a way to the password reset.
Panel {
    id: root
    name: "LoginPanel"
    title: "Log In"
    dimmed: false
    closeHides: false
    bodySize: Qt.size(760, 520)
    property alias manager: controller
    property alias forgotPasswordButton: forgot
    property alias loader: busy

    LoginPanelManager {
        id: controller
        loginPanel: root
        mobileInput: mobile
        otpInput: otp
        closeButton: root.closeButton
        sendOtpButton: send
        sendOtpButtonText: send.label
        loginButton: login
        loaderPanel: busy
    }

    Label {
        anchor: Qt.point(0.5, 1)
        pivot: Qt.point(0.5, 1)
        position: Qt.point(0, 0)
        size: Qt.size(620, 30)
        text: "We send a one-time password to your mobile by SMS"
        fontSize: Theme.small
        color: Theme.textMuted
    }
    InputField {
        id: mobile
        name: "MobileInput"
        anchor: Qt.point(0.5, 1)
        pivot: Qt.point(0.5, 1)
        position: Qt.point(0, -40)
        size: Qt.size(620, 72)
        icon: "signin/icon_mobile"
        prefix: "+91"
        placeholder: "Mobile number"
    }
    InputField {
        id: otp
        name: "OtpInputField"
        anchor: Qt.point(0, 1)
        pivot: Qt.point(0, 1)
        position: Qt.point(38, -128)
        size: Qt.size(410, 72)
        placeholder: "6-digit OTP"
    }
    KitButton {
        id: send
        name: "SendOtpButton"
        anchor: Qt.point(1, 1)
        pivot: Qt.point(1, 1)
        position: Qt.point(-38, -124)
        size: Qt.size(196, 80)
        kind: "secondary"
        fontSize: Theme.body
        text: "OTP"
    }
    KitButton {
        id: login
        name: "LoginButton"
        anchor: Qt.point(0.5, 0)
        pivot: Qt.point(0.5, 0)
        position: Qt.point(0, 64)
        size: Qt.size(340, 88)
        text: "Log In"
    }
    LinkButton {
        id: forgot
        name: "ForgotPasswordButton"
        anchor: Qt.point(0.5, 0)
        pivot: Qt.point(0.5, 0)
        position: Qt.point(0, -4)
        size: Qt.size(320, 64)
        text: "Forgot password?"
    }

    // Covers the form while the code is checked.
    SceneObject {
        id: busy
        name: "LoaderPanel"
        fill: true
        size: Qt.size(24, 24)
        Picture { fill: true; border: 24; sprite: Theme.art("common/panel_inner"); hitTarget: true; opacity: 0.92 }
        Spinner { position: Qt.point(0, 24); LoaderSpinner {} }
        Label {
            position: Qt.point(0, -56)
            size: Qt.size(400, 34)
            text: "Checking your code..."
            color: Theme.goldLight
        }
    }
}
