#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QUrl>

// A picture's tint is made as the picture is decoded: the picture multiplied by the colour's red, green and
// blue, its alpha left alone. It costs a texture for each picture and tint in use, and no way of drawing of its
// own: the tinted picture is drawn as any other.

// A picture's address with a tint. Only pictures that the app decodes itself can be tinted ("image://...");
// any other address, and any address with white, comes back as it is.
QUrl TintedAddress(const QUrl& address, const QColor& tint);
// A picture's address for drawing it with smaller steps (mipmaps), for a provider that makes them.
QUrl MipmappedAddress(const QUrl& address);
// Splits what an image provider is asked for into the picture's own id, the tint (white where none is) and
// whether it is drawn with smaller steps.
QString SplitTint(const QString& id, QColor* tint, bool* mipmapped = nullptr);
// The image multiplied by the tint, in the premultiplied form that the graphics card takes.
QImage Tinted(const QImage& image, const QColor& tint);
