/*
 * Carries a tint inside an image address and applies it to pixels. TintedAddress writes the colour
 * as the query, SplitTint separates it from the id again, and Tinted multiplies the picture by it.
 */
#include "ui/Tint.h"

namespace {

// The query of a tinted picture's address: "tint=rrggbb".
constexpr QLatin1StringView tintKey("tint=");

}  // namespace

QUrl TintedAddress(const QUrl& address, const QColor& tint) {
    // Alpha is not compared, so a half-transparent white also leaves the address as it is.
    if (address.scheme() != QLatin1String("image") || !tint.isValid() || tint.rgb() == QColor(Qt::white).rgb())
        return address;
    QUrl tinted = address;
    // The name "#ff8000" loses its "#" and gives "tint=ff8000".
    tinted.setQuery(QString(tintKey) + tint.name(QColor::HexRgb).mid(1));
    return tinted;
}

// A query that holds no valid tint is still cut off, and the tint stays white.
QString SplitTint(const QString& id, QColor* tint) {
    *tint = Qt::white;
    const qsizetype at = id.lastIndexOf(u'?');
    if (at < 0)
        return id;
    const QStringView query = QStringView(id).mid(at + 1);
    if (query.startsWith(tintKey)) {
        const QColor asked = QColor::fromString(u'#' + query.mid(tintKey.size()).toString());
        if (asked.isValid())
            *tint = asked;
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
            // A channel of 200 under a tint of 128 gives 200 * 128 / 255 = 100; alpha is kept.
            line[x] =
                qRgba(int(qRed(c) * red / 255), int(qGreen(c) * green / 255), int(qBlue(c) * blue / 255), qAlpha(c));
        }
    }
    return tinted;
}
