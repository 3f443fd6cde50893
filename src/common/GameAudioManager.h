#pragma once

#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "platform/AudioSource.h"

// The app-wide sound, kept across scenes: one looping music source, one effects source, the player's two
// switches (stored, off on a fresh install) and a mode. In dashboard mode, everywhere outside the games,
// nothing plays; each game's mode plays its music and its effects as the switches allow.
class GameAudioManager : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(AudioSource, musicAudioSource)
    SCENE_REF(AudioSource, sfxAudioSource)
    SCENE_REF(AudioClip, backgroundMusic)  // Dragon Tiger
    SCENE_REF(AudioClip, soarixBackgroundMusic)
    SCENE_REF(AudioClip, chipSelectSound)
    SCENE_REF(AudioClip, betPlaceSound)
    SCENE_REF(AudioClip, winSound)
    SCENE_REF(AudioClip, loseSound)
    SCENE_REF(AudioClip, soarixChipSelectSound)
    SCENE_REF(AudioClip, soarixBetPlaceSound)
    SCENE_REF(AudioClip, soarixFlightStartSound)
    SCENE_REF(AudioClip, soarixCashoutSound)
    SCENE_REF(AudioClip, soarixCrashSound)

public:
    static constexpr char MusicKey[] = "MUSIC_ENABLED";
    static constexpr char SoundKey[] = "SOUND_ENABLED";

    static GameAudioManager* Instance();  // none until a service was created

    bool IsMusicOn() const { return isMusicOn; }
    bool IsSoundOn() const { return isSoundOn; }

    void EnterDashboardMode();
    void PlayDragonTigerBackgroundMusic();
    void PlaySoarixBackgroundMusic();

    void SetMusicEnabled(bool enabled);  // stored at once
    void SetSoundEnabled(bool enabled);
    void ToggleMusic() { SetMusicEnabled(!isMusicOn); }
    void ToggleSound() { SetSoundEnabled(!isSoundOn); }

    void PlayChipSelect() { PlaySfx(chipSelectSound); }
    void PlayBetPlace() { PlaySfx(betPlaceSound); }
    void PlayWin() { PlaySfx(winSound); }
    void PlayLose() { PlaySfx(loseSound); }
    void PlaySoarixChipSelect() { PlaySfx(soarixChipSelectSound); }
    void PlaySoarixBetPlace() { PlaySfx(soarixBetPlaceSound); }
    void PlaySoarixFlightStart() { PlaySfx(soarixFlightStartSound); }
    void PlaySoarixCashout() { PlaySfx(soarixCashoutSound); }
    void PlaySoarixCrash() { PlaySfx(soarixCrashSound); }

protected:
    void OnCreate() override;
    void OnFocus(bool focused) override;

private:
    void EnterGameMode(AudioClip* music, const char* mode);
    void ChangeMusic(AudioClip* clip);
    void ApplyMusicState();
    void ApplySfxState();
    void PlaySfx(AudioClip* clip);

    bool isMusicOn = false;
    bool isSoundOn = false;
    bool allowGameAudioPlayback = false;  // a game mode; nothing plays while false
    QPointer<AudioClip> currentBackgroundMusic;
};
