/*
 * Stores a clip's address and judges it by its form alone, without opening the file.
 */
#include "platform/AudioClip.h"

#include "base/Log.h"

void AudioClip::SetSource(const QUrl& newSource) {
    if (source == newSource)
        return;
    source = newSource;
    // An unplayable address is still kept and announced; an empty one raises no warning.
    if (!source.isEmpty() && !IsPlayable())
        Log::Warning(QStringLiteral("AUDIO clip '%1' is not a local file and is not played").arg(source.toString()));
    emit sourceChanged();
}

bool AudioClip::IsPlayable() const {
    const QString scheme = source.scheme().toLower();
    return source.isValid() && (scheme == QLatin1String("file") || scheme == QLatin1String("qrc"));
}
