#pragma once

#include <QImage>
#include <QSize>
#include <QUrl>

#include <memory>

class QQmlEngine;

// A decoded picture that QML shows through its address, "image://zorvik/<id>". Copies share one picture;
// the address stays valid while any copy lives.
class Texture {
public:
    Texture() = default;
    explicit Texture(QImage image);  // a null image gives a null picture

    bool IsNull() const { return !entry; }
    QImage Image() const;
    QSize Size() const;
    QUrl Url() const;  // empty for a null picture

    bool operator==(const Texture& other) const { return entry == other.entry; }

    // Lets the QML engine resolve picture addresses. Made pictures install it on the running engine
    // by themselves; call it for another engine.
    static void Install(QQmlEngine& qml);
    // The image behind a picture address, or a null image once the picture is gone.
    static QImage Find(const QString& id);

private:
    struct Entry;
    std::shared_ptr<const Entry> entry;
};
