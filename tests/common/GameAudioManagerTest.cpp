/*
 * Checks when the audio service plays music and effects: two stored switches and the current mode,
 * game or dashboard, decide together. The tests call the service from the Boot scene and read the
 * result from its two audio sources, through signal spies, the clip in use and the log. A last
 * test covers the profile picture cache, which needs no scene.
 */
#include "CommonTest.h"

#include "common/UserProfileCache.h"

#include <QSignalSpy>
#include <QSoundEffect>

#include <algorithm>

namespace {

// Boots in the constructor, after the base class has added the scenes, so audio is set before a
// test body starts.
class GameAudioManagerTest : public CommonTest {
protected:
    GameAudioManagerTest() { Boot(); }

    AudioSource& Music() { return *audio->musicAudioSource; }
    // Gives the file name of the current clip, or an empty string when the source holds none,
    // which is how a test sees that the dashboard has dropped the music.
    QString MusicClip() {
        AudioClip* clip = Music().Clip();
        return clip ? clip->Source().fileName() : QString();
    }
};

TEST_F(GameAudioManagerTest, AFreshInstallPlaysNothingUntilASwitchIsOn) {
    EXPECT_FALSE(audio->IsMusicOn());
    EXPECT_FALSE(audio->IsSoundOn());
    QSignalSpy effects(audio->sfxAudioSource.data(), &AudioSource::oneShotPlayed);
    audio->PlayDragonTigerBackgroundMusic();
    audio->PlayWin();
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_EQ(effects.count(), 0);

    // The win asked for while sound was off is not made up for later: the count of 1 comes from
    // the call after the switch.
    audio->ToggleSound();
    audio->PlayWin();
    EXPECT_EQ(effects.count(), 1);
    EXPECT_EQ(PreferenceStore::GetInt("SOUND_ENABLED"), 1);
    EXPECT_EQ(Logged("AUDIO SOUND SETTING -> ON"), 1);
}

TEST_F(GameAudioManagerTest, MusicFollowsTheSwitchAndTheMode) {
    audio->ToggleMusic();
    EXPECT_FALSE(Music().IsPlaying()) << "switching music on in the lobby plays nothing";
    EXPECT_EQ(PreferenceStore::GetInt("MUSIC_ENABLED"), 1);

    audio->PlayDragonTigerBackgroundMusic();
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(MusicClip(), "dragon.wav");
    EXPECT_TRUE(Music().Loop());
    // Switching off keeps the mode, so switching on again brings back the dragon clip without
    // another call to play it.
    audio->SetMusicEnabled(false);
    EXPECT_FALSE(Music().IsPlaying());
    audio->SetMusicEnabled(true);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(MusicClip(), "dragon.wav");

    audio->PlaySoarixBackgroundMusic();
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(MusicClip(), "soarix.wav");

    audio->SetSoundEnabled(true);
    QSignalSpy effects(audio->sfxAudioSource.data(), &AudioSource::oneShotPlayed);
    audio->EnterDashboardMode();
    audio->PlayWin();
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_EQ(MusicClip(), "");
    EXPECT_EQ(effects.count(), 0) << "the dashboard is silent whatever the switches say";

    audio->soarixBackgroundMusic = nullptr;
    audio->PlaySoarixBackgroundMusic();
    EXPECT_EQ(Logged("Background Music clip missing."), 1);
}

// A phone may hand the output to a call while the app is away; each change of focus in a game starts it again.
TEST_F(GameAudioManagerTest, AFocusChangeInAGameWithSoundStartsTheOutputAgain) {
    const struct {
        bool game, music, sound;
        int starts;  // of each source, over losing and regaining the focus
    } cases[] = {{true, true, false, 2}, {true, false, true, 2}, {true, false, false, 0}, {false, true, true, 0}};
    // The cases share one service and its state carries over, so each sets both switches and the
    // mode anew.
    for (const auto& c : cases) {
        audio->SetMusicEnabled(c.music);
        audio->SetSoundEnabled(c.sound);
        if (c.game)
            audio->PlayDragonTigerBackgroundMusic();
        else
            audio->EnterDashboardMode();
        // The spies come after the setup, so an output started by the switches or the mode is not
        // counted. Of the 2 starts expected, one belongs to losing the focus and one to regaining
        // it.
        QSignalSpy music(audio->musicAudioSource.data(), &AudioSource::outputStarted);
        QSignalSpy effects(audio->sfxAudioSource.data(), &AudioSource::outputStarted);
        engine->ReportFocus(false);
        // Stops the effects below the AudioSource, without telling it. That is why the checks
        // after the focus returns ask both the source and the effects it holds: the source alone
        // could still report playing over a silent output.
        for (QSoundEffect* playing : Music().findChildren<QSoundEffect*>())
            playing->stop();  // the call took the output
        engine->ReportFocus(true);
        EXPECT_EQ(music.count(), c.starts) << c.game << c.music << c.sound;
        EXPECT_EQ(effects.count(), c.starts) << c.game << c.music << c.sound;
        EXPECT_EQ(Music().IsPlaying(), c.game && c.music) << "and the music plays on";
        const QList<QSoundEffect*> held = Music().findChildren<QSoundEffect*>();
        EXPECT_EQ(std::any_of(held.begin(), held.end(), [](QSoundEffect* clip) { return clip->isPlaying(); }),
                  c.game && c.music)
            << "the music that the call stopped plays again: " << c.game << c.music << c.sound;
    }
    // One loss of focus for each of the four cases: it is logged even where no output is started
    // again.
    EXPECT_EQ(Logged("AUDIO -> APPLICATION FOCUS: False"), 4);
}

TEST_F(GameAudioManagerTest, TheSwitchesOutliveARestartAndACopyRemovesItself) {
    audio->SetMusicEnabled(true);
    // Closing and reopening the store makes the new service read what was saved. The old engine is
    // destroyed before the next is made, and the new one has to be told of the Boot scene again
    // before it can load it.
    PreferenceStore::Close();
    PreferenceStore::Open(*device);
    engine.reset();
    engine = std::make_unique<Engine>(*qml, *stage);
    engine->RegisterScene("Boot", QUrl::fromLocalFile(directory.filePath("Boot.qml")));
    Load("Boot");
    // From here the test uses this pointer, since audio was taken from the first engine.
    GameAudioManager* restarted = GameAudioManager::Instance();
    ASSERT_TRUE(restarted);
    EXPECT_TRUE(restarted->IsMusicOn());
    EXPECT_FALSE(restarted->IsSoundOn());

    // The first service outlives the loading of a scene, so a second Boot brings a copy. Step
    // gives that copy a frame in which to remove its object.
    SceneObject* again = Load("Boot");
    Step();
    EXPECT_EQ(GameAudioManager::Instance(), restarted);
    EXPECT_FALSE(again->Find("Audio")) << "the second service removed its object";
}

TEST(UserProfileCache, StoresAPictureAndTellsItsSubscribers) {
    QObject subscriber;
    int raised = 0;
    UserProfileCache::OnProfileImageChanged.Add(&subscriber, 1, [&](const Texture&) { ++raised; });
    UserProfileCache::SetProfileSprite(Texture());
    EXPECT_TRUE(UserProfileCache::ProfileSprite().IsNull());
    EXPECT_EQ(raised, 0) << "a missing picture is ignored";

    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const Texture avatar(image);
    UserProfileCache::SetProfileSprite(avatar);
    EXPECT_EQ(UserProfileCache::ProfileSprite(), avatar);
    EXPECT_EQ(raised, 1);

    // The event is static and outlives this test, while the callback refers to the local counter,
    // so it has to be removed before the test ends. Removed ahead of Clear, it leaves the count at
    // 1.
    UserProfileCache::OnProfileImageChanged.RemoveAll(&subscriber);
    UserProfileCache::Clear();
    EXPECT_TRUE(UserProfileCache::ProfileSprite().IsNull()) << "the next player starts without the picture";
    EXPECT_EQ(raised, 1);
}

}  // namespace
