/*
 * Plays short generated WAV files through an AudioSource and checks what it reports against what
 * its sound effect does. The two can differ: IsPlaying() tells what the source means to play,
 * while the output may have stopped underneath it. StartOutput() brings them together again.
 */
#include "TestServer.h"
#include "Wav.h"

#include "platform/AudioSource.h"

#include <QSignalSpy>
#include <QSoundEffect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(AudioSource, LoopsItsClipAndPlaysOneShotsOnTop) {
    // Declared first and so destroyed last: the files outlive the clips, and the clips outlive the
    // source that gets pointers to them.
    QTemporaryDir folder;
    AudioClip music;
    music.SetSource(WriteWav(folder.filePath("music.wav"), 200));
    AudioClip chip;
    chip.SetSource(WriteWav(folder.filePath("chip.wav"), 50));
    AudioClip remote;
    remote.SetSource(QUrl("http://127.0.0.1:9/remote.wav"));

    AudioSource source;
    QSignalSpy shots(&source, &AudioSource::oneShotPlayed);
    source.SetLoop(true);
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "nothing to play without a clip";
    source.SetClip(&music);
    source.Play();
    source.PlayOneShot(&chip);
    source.PlayOneShot(&remote);
    EXPECT_EQ(shots.count(), 1) << "a clip that is not a local file is never played";
    Pump(600);  // three times the clip: a loop is still playing
    EXPECT_TRUE(source.IsPlaying());
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());

    AudioClip other;
    // The same file in another clip object: the change of clip stops the sound, even though the
    // path is equal.
    other.SetSource(QUrl::fromLocalFile(folder.filePath("music.wav")));
    source.SetClip(&other);
    EXPECT_FALSE(source.IsPlaying()) << "a new clip stops the old one";
    source.SetClip(&remote);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

// A phone hands the output to a call, and the music stops under the source: starting the output again plays it
// again, and nothing that was not meant to play.
TEST(AudioSource, StartingTheOutputAgainPlaysTheClipThatTheOutputDropped) {
    QTemporaryDir folder;
    AudioClip music;
    music.SetSource(WriteWav(folder.filePath("music.wav"), 200));
    AudioSource source;
    QSignalSpy started(&source, &AudioSource::outputStarted);
    source.SetLoop(true);
    source.SetClip(&music);
    source.Play();
    // The effect is reached as a child of the source. Exactly one is expected, as no one-shot was
    // played.
    const QList<QSoundEffect*> effects = source.findChildren<QSoundEffect*>();
    ASSERT_EQ(effects.size(), 1);
    QSoundEffect& held = *effects.front();
    ASSERT_TRUE(WaitUntil([&] { return held.isPlaying(); }));

    // Stopped behind the source's back, as a call would do it.
    held.stop();
    ASSERT_TRUE(source.IsPlaying()) << "the source still means to play";
    source.StartOutput();
    EXPECT_TRUE(held.isPlaying());
    EXPECT_EQ(started.count(), 1);

    source.Pause();
    source.StartOutput();
    EXPECT_FALSE(held.isPlaying()) << "a paused clip stays paused";
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
