#pragma once

#include <QFile>
#include <QUrl>
#include <QtEndian>

// Writes a short square-wave WAV file, the format that the sound layer plays, and gives its file URL.
inline QUrl WriteWav(const QString& path, int milliseconds) {
    const int rate = 8000;
    QByteArray samples(rate * milliseconds / 1000 * 2, 0);
    for (qsizetype i = 0; i < samples.size() / 2; ++i)
        qToLittleEndian<qint16>(i % 40 < 20 ? 6000 : -6000, samples.data() + 2 * i);
    QByteArray wav;
    auto add = [&wav](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav.append(char((value >> (8 * i)) & 0xff));
    };
    wav += "RIFF";
    add(36 + quint32(samples.size()), 4);
    wav += "WAVEfmt ";
    add(16, 4);
    add(1, 2);  // PCM
    add(1, 2);  // mono
    add(rate, 4);
    add(rate * 2, 4);
    add(2, 2);
    add(16, 2);
    wav += "data";
    add(quint32(samples.size()), 4);
    wav += samples;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(wav);
    return QUrl::fromLocalFile(path);
}
