#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QUrl>

// A sound that a scene names, played by an AudioSource. Clips are local files (file: or the app's own
// resources, qrc:); they are never fetched from the network.
class AudioClip : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ Source WRITE SetSource NOTIFY sourceChanged)

public:
    explicit AudioClip(QObject* parent = nullptr) : QObject(parent) {}

    QUrl Source() const { return source; }
    void SetSource(const QUrl& source);
    // The clip names a local file; a clip that does not is never played.
    bool IsPlayable() const;

signals:
    void sourceChanged();

private:
    QUrl source;
};
