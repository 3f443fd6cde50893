#include "TestServer.h"

#include "platform/AudioSource.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A short square-wave WAV file, the format that the sound layer plays.
QUrl WriteWav(const QString& path, int milliseconds) {
    const int rate = 8000;
    QByteArray samples(rate * milliseconds / 1000 * 2, 0);
    for (qsizetype i = 0; i < samples.size() / 2; ++i)
        qToLittleEndian<qint16>(i % 40 < 20 ? 6000 : -6000, samples.data() + 2 * i);
    QByteArray wav("RIFF");
    auto add32 = [&](quint32 value) { wav.append(4, 0), qToLittleEndian(value, wav.data() + wav.size() - 4); };
    auto add16 = [&](quint16 value) { wav.append(2, 0), qToLittleEndian(value, wav.data() + wav.size() - 2); };
    add32(36 + quint32(samples.size()));
    wav += "WAVEfmt ";
    add32(16), add16(1), add16(1), add32(rate), add32(rate * 2), add16(2), add16(16);
    wav += "data";
    add32(quint32(samples.size()));
    wav += samples;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(wav);
    return QUrl::fromLocalFile(path);
}

TEST(AudioSource, LoopsItsClipAndPlaysOneShotsOnTop) {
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
    other.SetSource(QUrl::fromLocalFile(folder.filePath("music.wav")));
    source.SetClip(&other);
    EXPECT_FALSE(source.IsPlaying()) << "a new clip stops the old one";
    source.SetClip(&remote);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
