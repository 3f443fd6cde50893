#pragma once

#include "engine/Component.h"
#include "platform/AudioClip.h"

#include <QHash>
#include <QPointer>

class QSoundEffect;

// Plays clips on its scene object: one clip of its own, looping when asked (the music), and any number of
// one-shot clips on top of it (the effects). Where no sound device exists it stays quiet and keeps its
// state as if it played. Pausing stops the clip; playing it again starts it from the beginning.
class AudioSource : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AudioClip* clip READ Clip WRITE SetClip NOTIFY clipChanged)
    Q_PROPERTY(bool loop READ Loop WRITE SetLoop NOTIFY loopChanged)

public:
    explicit AudioSource(QObject* parent = nullptr) : Component(parent) {}

    AudioClip* Clip() const { return clip; }
    void SetClip(AudioClip* clip);  // stops the clip it held
    bool Loop() const { return loop; }
    void SetLoop(bool loop);

    void Play();             // the held clip, from its start; nothing without a playable clip
    void Pause();            // like Stop for the held clip; the one-shots go on
    void Stop();             // the held clip and every one-shot
    bool IsPlaying() const;  // the held clip plays, or was asked to and no device plays it

    void PlayOneShot(AudioClip* clip);  // once, on top of whatever plays

    // Starts the sound output again: every clip goes to the device's current output, and the held clip plays
    // again when it was meant to play but the output dropped it (a phone hands the output to a call or
    // another app; a desktop's sound server restarts or its default output changes).
    void StartOutput();

signals:
    void clipChanged();
    void loopChanged();
    void oneShotPlayed(AudioClip* clip);
    void outputStarted();

protected:
    void OnDisable() override { Stop(); }

private:
    QPointer<AudioClip> clip;
    bool loop = false;
    bool playing = false;
    QSoundEffect* held = nullptr;         // made on first play
    QHash<QUrl, QSoundEffect*> oneShots;  // one per clip, so that different effects overlap
};
