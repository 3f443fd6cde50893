/*
 * Carries a picture's drawing wishes in the query of its address and applies the colour to its
 * pixels. TintedAddress and MipmappedAddress append items, SplitTint takes them off the id again
 * for the provider, and Tinted does the multiplication. White stands for no tint throughout.
 */
#include "engine/Tint.h"

namespace {

// The query of a picture's address: "tint=rrggbb", "mipmap", or both joined by "&".
constexpr QLatin1StringView tintKey("tint=");
constexpr QLatin1StringView mipmapKey("mipmap");

QUrl WithQueryItem(const QUrl& address, const QString& item) {
    QUrl added = address;
    added.setQuery(address.hasQuery() ? address.query() + u'&' + item : item);
    return added;
}

}  // namespace

QUrl TintedAddress(const QUrl& address, const QColor& tint) {
    // rgb() ignores alpha, so a half-transparent white counts as white too.
    if (address.scheme() != QLatin1String("image") || !tint.isValid() || tint.rgb() == QColor(Qt::white).rgb())
        return address;
    return WithQueryItem(address, QString(tintKey) + tint.name(QColor::HexRgb).mid(1));
}

QUrl MipmappedAddress(const QUrl& address) { return WithQueryItem(address, mipmapKey); }

QString SplitTint(const QString& id, QColor* tint, bool* mipmapped) {
    *tint = Qt::white;
    if (mipmapped)
        *mipmapped = false;
    // Cutting at the last question mark keeps earlier ones in the id: "a?b?mipmap" gives "a?b".
    const qsizetype at = id.lastIndexOf(u'?');
    if (at < 0)
        return id;
    for (const QStringView item : QStringView(id).mid(at + 1).split(u'&')) {
        if (item.startsWith(tintKey)) {
            const QColor asked = QColor::fromString(u'#' + item.mid(tintKey.size()).toString());
            // A colour that does not parse leaves the white set above.
            if (asked.isValid())
                *tint = asked;
        } else if (item == mipmapKey && mipmapped) {
            *mipmapped = true;
        }
    }
    return id.left(at);
}

QImage Tinted(const QImage& image, const QColor& tint) {
    QImage tinted =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // Premultiplied channels stay within their alpha when each is multiplied by at most one.
    const uint red = tint.red(), green = tint.green(), blue = tint.blue();
    for (int y = 0; y < tinted.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < tinted.width(); ++x) {
            const QRgb c = line[x];
            // Integer division rounds down: red 200 under a tint red of 128 gives 25600 / 255 =
            // 100, while 255 leaves a channel unchanged.
            line[x] =
                qRgba(int(qRed(c) * red / 255), int(qGreen(c) * green / 255), int(qBlue(c) * blue / 255), qAlpha(c));
        }
    }
    return tinted;
}
