/*
 * Decides what the two audio sources may play from three pieces of state: the game-mode flag, the
 * two stored switches and the current track. Entering a mode or changing a switch updates that
 * state first and then calls ApplyMusicState or ApplySfxState, which bring the sources into line
 * with it. Effects are started by PlaySfx alone, which checks the same state.
 */
#include "common/GameAudioManager.h"

#include "base/Log.h"
#include "common/ProcessWide.h"
#include "platform/PreferenceStore.h"

namespace {

QPointer<GameAudioManager> instance;

QString OnOff(bool on) { return on ? QStringLiteral("ON") : QStringLiteral("OFF"); }

}  // namespace

GameAudioManager* GameAudioManager::Instance() { return instance; }

// Running on in the background is a setting of the app's package, and Qt's sound needs no session set up
// in code: the two sources below are all there is to start.
void GameAudioManager::OnCreate() {
    // An object that fails the claim leaves its sources alone and keeps its defaults: both
    // switches off and no game mode.
    if (!ClaimProcessWide(instance, this))
        return;
    // Only a stored 1 counts as on; a missing key or another number reads as off.
    isMusicOn = PreferenceStore::GetInt(QLatin1String(MusicKey), 0) == 1;
    isSoundOn = PreferenceStore::GetInt(QLatin1String(SoundKey), 0) == 1;
    currentBackgroundMusic = nullptr;
    allowGameAudioPlayback = false;
    if (musicAudioSource) {
        musicAudioSource->SetClip(nullptr);
        musicAudioSource->SetLoop(true);
        musicAudioSource->Stop();
    }
    if (sfxAudioSource) {
        sfxAudioSource->SetLoop(false);
        sfxAudioSource->Stop();
    }
    ApplyMusicState();
    ApplySfxState();
}

void GameAudioManager::OnFocus(bool focused) {
    Log::Info(QStringLiteral("AUDIO -> APPLICATION FOCUS: ") +
              (focused ? QStringLiteral("True") : QStringLiteral("False")));
    // This part runs when focus is lost as well as when it returns; the switches are applied again
    // only on its return.
    if (allowGameAudioPlayback && (isMusicOn || isSoundOn)) {
        for (AudioSource* source : {musicAudioSource.data(), sfxAudioSource.data()}) {
            if (source)
                source->StartOutput();
        }
    }
    if (focused) {
        ApplyMusicState();
        ApplySfxState();
    }
}

void GameAudioManager::EnterDashboardMode() {
    allowGameAudioPlayback = false;
    currentBackgroundMusic = nullptr;
    if (musicAudioSource) {
        musicAudioSource->Stop();
        musicAudioSource->SetClip(nullptr);
    }
    if (sfxAudioSource)
        sfxAudioSource->Stop();
    Log::Info(QStringLiteral("AUDIO MODE -> DASHBOARD (silent)"));
}

void GameAudioManager::PlayDragonTigerBackgroundMusic() { EnterGameMode(backgroundMusic, "DRAGON TIGER"); }

void GameAudioManager::PlaySoarixBackgroundMusic() { EnterGameMode(soarixBackgroundMusic, "SOARIX"); }

void GameAudioManager::EnterGameMode(AudioClip* music, const char* mode) {
    // Set before ChangeMusic, because ApplyMusicState stops the source while this flag is false.
    allowGameAudioPlayback = true;
    ChangeMusic(music);
    ApplySfxState();
    Log::Info(QStringLiteral("AUDIO MODE -> %1 | MUSIC: %2 | SOUND: %3")
                  .arg(QLatin1String(mode), OnOff(isMusicOn), OnOff(isSoundOn)));
}

void GameAudioManager::ChangeMusic(AudioClip* clip) {
    // Without a clip the previous track and its playback stay as they are, although the caller has
    // already turned the game mode on.
    if (!clip) {
        Log::Warning(QStringLiteral("Background Music clip missing."));
        return;
    }
    currentBackgroundMusic = clip;
    // A clip that is already loaded is left alone, so entering the same game mode again does not
    // restart its music.
    if (musicAudioSource && musicAudioSource->Clip() != clip) {
        musicAudioSource->Stop();
        musicAudioSource->SetClip(clip);
        musicAudioSource->SetLoop(true);
    }
    ApplyMusicState();
}

void GameAudioManager::SetMusicEnabled(bool enabled) {
    isMusicOn = enabled;
    PreferenceStore::SetInt(QLatin1String(MusicKey), enabled ? 1 : 0);
    ApplyMusicState();
    Log::Info(QStringLiteral("AUDIO MUSIC SETTING -> ") + OnOff(enabled));
}

void GameAudioManager::SetSoundEnabled(bool enabled) {
    isSoundOn = enabled;
    PreferenceStore::SetInt(QLatin1String(SoundKey), enabled ? 1 : 0);
    ApplySfxState();
    Log::Info(QStringLiteral("AUDIO SOUND SETTING -> ") + OnOff(enabled));
}

void GameAudioManager::ApplyMusicState() {
    if (!musicAudioSource)
        return;
    if (allowGameAudioPlayback && !isMusicOn) {
        // Paused with its clip left in place, so that switching the music back on reaches Play
        // below without loading the clip again.
        musicAudioSource->Pause();
        return;
    }
    if (allowGameAudioPlayback && currentBackgroundMusic) {
        if (musicAudioSource->Clip() != currentBackgroundMusic) {
            musicAudioSource->Stop();
            musicAudioSource->SetClip(currentBackgroundMusic);
        }
        musicAudioSource->SetLoop(true);
        // This runs on each return of focus and each change of the switch, so music already
        // playing must not be started a second time.
        if (!musicAudioSource->IsPlaying())
            musicAudioSource->Play();
        return;
    }
    // Reached in dashboard mode, or in a game mode with no track. Switching music on there is
    // stored but starts nothing.
    musicAudioSource->Stop();
}

void GameAudioManager::ApplySfxState() {
    // Effects are only ever cut off here; switching sound back on replays nothing and just lets
    // the next PlaySfx through.
    if (sfxAudioSource && (!allowGameAudioPlayback || !isSoundOn))
        sfxAudioSource->Stop();
}

void GameAudioManager::PlaySfx(AudioClip* clip) {
    if (allowGameAudioPlayback && isSoundOn && sfxAudioSource && clip)
        sfxAudioSource->PlayOneShot(clip);
}
