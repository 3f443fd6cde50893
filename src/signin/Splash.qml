import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Platform
import Zorvik.Common
import Zorvik.Signin

// The first scene: the wordmark on a lit stage while the start-up bar fills.
SceneObject {
    name: "Splash"
    fill: true

    SplashManager {
        versionText: version
        progressBar: progress
    }

    // The process-wide services live here and stay across scenes.
    SceneObject {
        name: "ApiClient"
        ApiClient {}
    }
    SceneObject {
        name: "GameAudioManager"
        AudioSource { id: music }
        AudioSource { id: effects }
        AudioClip { id: dragonTigerMusic; source: Theme.sound("dragon_tiger_music") }
        AudioClip { id: dragonTigerChip; source: Theme.sound("dragon_tiger_chip_select") }
        AudioClip { id: dragonTigerBet; source: Theme.sound("dragon_tiger_bet_place") }
        AudioClip { id: dragonTigerWin; source: Theme.sound("dragon_tiger_win") }
        AudioClip { id: dragonTigerLose; source: Theme.sound("dragon_tiger_lose") }
        AudioClip { id: soarixMusic; source: Theme.sound("soarix_music") }
        AudioClip { id: soarixChip; source: Theme.sound("soarix_chip_select") }
        AudioClip { id: soarixBet; source: Theme.sound("soarix_bet_place") }
        AudioClip { id: soarixTakeOff; source: Theme.sound("soarix_flight_start") }
        AudioClip { id: soarixCashout; source: Theme.sound("soarix_cashout") }
        AudioClip { id: soarixCrash; source: Theme.sound("soarix_crash") }
        GameAudioManager {
            musicAudioSource: music
            sfxAudioSource: effects
            backgroundMusic: dragonTigerMusic
            chipSelectSound: dragonTigerChip
            betPlaceSound: dragonTigerBet
            winSound: dragonTigerWin
            loseSound: dragonTigerLose
            soarixBackgroundMusic: soarixMusic
            soarixChipSelectSound: soarixChip
            soarixBetPlaceSound: soarixBet
            soarixFlightStartSound: soarixTakeOff
            soarixCashoutSound: soarixCashout
            soarixCrashSound: soarixCrash
        }
    }

    Picture { name: "Backdrop"; fill: true; sprite: Theme.art("signin/stage") }
    Picture {
        name: "Wordmark"
        position: Qt.point(0, 60)
        size: Qt.size(760, 300)
        preserveAspect: true
        sprite: Theme.art("signin/wordmark")
    }
    Slider {
        id: progress
        name: "ProgressBar"
        anchor: Qt.point(0.5, 0)
        position: Qt.point(0, 130)
        size: Qt.size(640, 28)
    }
    // Under the bar, on the stage's floor, clear of its rim.
    Label {
        anchor: Qt.point(0.5, 0)
        position: Qt.point(0, 96)
        size: Qt.size(640, 30)
        text: "Loading the tables..."
        fontSize: Theme.small
        color: Theme.goldLight
    }
    Label {
        id: version
        name: "VersionText"
        anchor: Qt.point(1, 0)
        pivot: Qt.point(1, 0)
        position: Qt.point(-24, 16)
        size: Qt.size(260, 30)
        horizontalAlignment: Text.AlignRight
        fontSize: Theme.small
        color: Theme.textMuted
    }
}
