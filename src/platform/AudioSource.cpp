/*
 * Keeps one effect for the held clip and one per address for the one-shots, each reused and owned
 * by the source. Play, Pause and SetClip set `playing` to what was asked for, and StartOutput
 * reads it to resume a held clip that fell silent.
 */
#include "platform/AudioSource.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

void AudioSource::SetClip(AudioClip* newClip) {
    if (clip == newClip)
        return;
    if (held)
        held->stop();
    playing = false;
    clip = newClip;
    emit clipChanged();
}

void AudioSource::SetLoop(bool value) {
    if (loop == value)
        return;
    loop = value;
    if (held)
        held->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    emit loopChanged();
}

void AudioSource::Play() {
    if (!clip || !clip->IsPlayable())
        return;
    if (!held) {
        held = new QSoundEffect(this);
        // A clip that ends by itself clears the flag; a loop that falls silent keeps it, for
        // StartOutput.
        connect(held, &QSoundEffect::playingChanged, this, [this] {
            if (!held->isPlaying() && !loop)
                playing = false;
        });
    }
    // SetClip leaves the old address in the effect until this point.
    if (held->source() != clip->Source())
        held->setSource(clip->Source());
    held->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    held->play();
    playing = true;
}

void AudioSource::Pause() {
    if (held)
        held->stop();
    // Needed for a loop, whose stop the handler in Play ignores.
    playing = false;
}

void AudioSource::Stop() {
    Pause();
    for (QSoundEffect* effect : std::as_const(oneShots))
        effect->stop();
}

bool AudioSource::IsPlaying() const { return playing; }

void AudioSource::PlayOneShot(AudioClip* shot) {
    if (!shot || !shot->IsPlayable())
        return;
    // A new address gets a null entry, which the reference fills below.
    QSoundEffect*& effect = oneShots[shot->Source()];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(shot->Source());
    }
    effect->play();
    emit oneShotPlayed(shot);
}

void AudioSource::StartOutput() {
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (held)
        held->setAudioDevice(output);
    for (QSoundEffect* effect : std::as_const(oneShots))
        effect->setAudioDevice(output);
    if (playing && held && !held->isPlaying())
        held->play();
    emit outputStarted();
}
