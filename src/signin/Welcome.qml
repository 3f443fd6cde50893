import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Common
import Zorvik.Signin

// The welcome screen: the wordmark on a lit stage, log in or play as a guest.
SceneObject {
    id: scene
    name: "Welcome"
    fill: true

    WelcomeManager {
        id: welcome
        buttonRow: buttons
        loginButton: login
        playAsGuestButton: guest
        authPopup: popup
        authPopupRect: popupBody
        loginPanel: loginForm
        forgetPasswordPanel: resetForm
        loginPanelManager: loginForm.manager
        loaderPanel: loader
    }

    Picture { name: "Backdrop"; fill: true; sprite: Theme.art("signin/stage") }
    Picture {
        name: "Wordmark"
        position: Qt.point(0, 110)
        size: Qt.size(720, 280)
        preserveAspect: true
        sprite: Theme.art("signin/wordmark")
    }
    Label {
        anchor: Qt.point(0.5, 0.5)
        position: Qt.point(0, -60)
        size: Qt.size(900, 36)
        text: "Play Dragon Tiger and Soarix live"
        fontSize: Theme.body
        color: Theme.goldLight
    }

    SceneObject {
        id: buttons
        name: "ButtonRow"
        anchor: Qt.point(0.5, 0)
        position: Qt.point(0, 150)
        size: Qt.size(720, 100)
        KitButton {
            id: login
            name: "LoginButton"
            anchor: Qt.point(0, 0.5)
            pivot: Qt.point(0, 0.5)
            size: Qt.size(340, 96)
            kind: "secondary"
            text: "Log In"
        }
        KitButton {
            id: guest
            name: "PlayAsGuestButton"
            anchor: Qt.point(1, 0.5)
            pivot: Qt.point(1, 0.5)
            size: Qt.size(340, 96)
            text: "Play as Guest"
        }
    }

    // The auth popup holds the sign-in panels.
    SceneObject {
        id: popup
        name: "AuthPopup"
        fill: true
        Picture { fill: true; sprite: Theme.art("common/dim"); hitTarget: true }
        SceneObject {
            id: popupBody
            name: "AuthPopupRect"
            size: Qt.size(800, 560)
            LoginPanel {
                id: loginForm
                manager.welcomeManager: welcome
                manager.authPopup: popup
                manager.commonErrorPopup: toast.popup
                forgotPasswordButton.onClicked: welcome.OpenForgetPasswordPanel()
            }
            ForgetPasswordPanel {
                id: resetForm
                manager.welcomeManager: welcome
                manager.commonErrorPopup: toast.popup
                backButton.onClicked: welcome.BackToLoginPanel()
            }
        }
    }

    SceneObject {
        id: loader
        name: "LoaderPanel"
        fill: true
        Picture { fill: true; sprite: Theme.art("common/dim"); hitTarget: true }
        Spinner { LoaderSpinner {} }
        Label {
            position: Qt.point(0, -90)
            size: Qt.size(400, 34)
            text: "Signing in..."
            color: Theme.goldLight
        }
    }

    Toast { id: toast }
}
