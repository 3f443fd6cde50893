/*
 * Checks how built-in pictures get from a qrc address to the screen: the address is rewritten for
 * the image provider, the provider returns a texture factory, and the factory makes textures for a
 * window. Some tests call the provider directly, one goes through a QML Image and compares the
 * pixels drawn, and others only compare addresses. The tests that read pixels or sizes register
 * the asset file first, through a shared helper.
 */
#include "engine/Tint.h"
#include "ui/BuiltInPictures.h"
#include "ui/Picture.h"

#include "base/AssetFile.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGTexture>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr auto Hall = "lobby/hall.png";  // an opaque picture with light and dark parts

void UseBuiltPictures() {
    // A static is set once in a process, so the tests may call this in any order and the file is
    // registered a single time.
    static const bool registered = AssetFile::Register(QStringLiteral(ZORVIK_ASSETS_RCC));
    ASSERT_TRUE(registered);
}

// The mean of each channel over the picture, which tells a shown picture from a blank one or another one.
QColor Mean(const QImage& image) {
    // A fixed 32-bit format without alpha gives the shown and the wanted picture the same footing
    // before their channels are summed.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = rgb.pixel(x, y);
            r += qRed(pixel);
            g += qGreen(pixel);
            b += qBlue(pixel);
        }
    }
    const double count = double(rgb.width()) * rgb.height();
    return QColor(int(r / count), int(g / count), int(b / count));
}

}  // namespace

TEST(BuiltInPictures, ShowsAPictureReadyAtOnceAtItsSize) {
    UseBuiltPictures();
    QQmlEngine qml;
    BuiltInPictures::Install(qml);
    QQmlComponent picture(&qml);
    // 168 by 72 is a tenth of the picture's 1680 by 720, so it is drawn smaller but not distorted.
    picture.setData(QByteArray("import QtQuick\nImage { width: 168; height: 72; source: \"") +
                        BuiltInPictures::Address(QUrl(QStringLiteral("qrc:/art/") + QLatin1String(Hall))).toEncoded() +
                        "\" }",
                    {});
    std::unique_ptr<QQuickItem> image(qobject_cast<QQuickItem*>(picture.create()));
    ASSERT_TRUE(image) << picture.errorString().toStdString();
    // 1 is Image.Ready; an image still loading in the background would give 2 here.
    EXPECT_EQ(image->property("status").toInt(), 1) << "ready at once, its size read from the file";
    EXPECT_EQ(image->property("sourceSize").toSize(), QSize(1680, 720));

    QQuickWindow window;
    // Magenta is far from the picture's own mean, so a picture that is missing or leaves part of
    // the window bare shifts the mean.
    window.setColor(Qt::magenta);
    window.resize(168, 72);
    image->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QColor shown = Mean(window.grabWindow());
    const QColor wanted = Mean(QImage(QStringLiteral(":/art/") + QLatin1String(Hall))
                                   .scaled(168, 72, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The scene graph and QImage scale down with different filters, so the means may differ by a
    // few steps of 255.
    EXPECT_NEAR(shown.red(), wanted.red(), 6);
    EXPECT_NEAR(shown.green(), wanted.green(), 6);
    EXPECT_NEAR(shown.blue(), wanted.blue(), 6);
    // The image is declared before the window and outlives it, so it leaves the window's item
    // first.
    image->setParentItem(nullptr);
}

// The decoded copy goes once the picture is on the graphics card. When the card's copies are lost, as when the
// graphics are rebuilt, the picture is asked for again and must come back, not blank.
TEST(BuiltInPictures, MakeATextureAgainOnceTheFirstIsLost) {
    UseBuiltPictures();
    QQuickWindow window;
    window.resize(64, 64);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    BuiltInPictures pictures;
    std::unique_ptr<QQuickTextureFactory> hall(pictures.requestTexture(QLatin1String(Hall), nullptr, {}));
    ASSERT_TRUE(hall);
    // Both rounds use the same factory, and the first texture is deleted at the end of its round,
    // so the second cannot be the first handed out again.
    for (const char* when : {"first made", "made again"}) {
        std::unique_ptr<QSGTexture> texture(hall->createTexture(&window));
        ASSERT_TRUE(texture) << when;
        EXPECT_EQ(texture->textureSize(), QSize(1680, 720)) << when;
    }
}

TEST(BuiltInPictures, ShowsOnlyBuiltInPictures) {
    UseBuiltPictures();
    BuiltInPictures pictures;
    QSize size;
    std::unique_ptr<QQuickTextureFactory> hall(pictures.requestTexture(QLatin1String(Hall), &size, {}));
    ASSERT_TRUE(hall);
    EXPECT_EQ(size, QSize(1680, 720));
    EXPECT_EQ(hall->textureSize(), QSize(1680, 720));
    std::unique_ptr<QQuickTextureFactory> smaller(pictures.requestTexture(QLatin1String(Hall), &size, {840, 0}));
    ASSERT_TRUE(smaller);
    // The height of 0 is worked out from the width: 720 * 840 / 1680 = 360.
    EXPECT_EQ(size, QSize(840, 360)) << "a requested width keeps the picture's shape";
    // A missing picture gives null, and so does an id that climbs out of the art folder with dots,
    // at its start or after a real folder.
    for (const char* id : {"lobby/none.png", "../fonts/Inter.ttf", "lobby/../../sounds/tap.wav", ""})
        EXPECT_EQ(pictures.requestTexture(QLatin1String(id), &size, {}), nullptr) << id;
}

TEST(BuiltInPictures, AddressesBuiltInPicturesAlone) {
    // Only addresses below qrc:/art/ change; a sound in the same resources, another provider's
    // image and a web address come back as they were.
    const struct {
        const char *sprite, *address;
    } cases[] = {{"qrc:/art/lobby/hall.png", "image://art/lobby/hall.png"},
                 {"qrc:/art/common/avatar_00@2x.png", "image://art/common/avatar_00@2x.png"},
                 {"qrc:/sounds/tap.wav", "qrc:/sounds/tap.wav"},
                 {"image://zorvik/7", "image://zorvik/7"},
                 {"https://cdn.example.com/avatar.png", "https://cdn.example.com/avatar.png"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(BuiltInPictures::Address(QUrl(QLatin1String(c.sprite))).toString(), QLatin1String(c.address))
            << c.sprite;
}

// A built-in picture's address carries its tint and whether it is drawn with smaller steps, alone or together,
// and the picture's provider reads both back. Only built-in pictures are asked for with smaller steps.
TEST(BuiltInPictures, AddressesCarryTheTintAndTheSmallerStepsTogether) {
    const QUrl hall(QStringLiteral("qrc:/art/lobby/hall.png"));
    const struct {
        QColor tint;
        bool mipmapped;
        const char* address;
    } cases[] = {{Qt::white, false, "image://art/lobby/hall@2x.png"},
                 {QColor(0xff, 0x80, 0x00), false, "image://art/lobby/hall@2x.png?tint=ff8000"},
                 {Qt::white, true, "image://art/lobby/hall@2x.png?mipmap"},
                 {QColor(0xff, 0x80, 0x00), true, "image://art/lobby/hall@2x.png?mipmap&tint=ff8000"}};
    for (const auto& c : cases) {
        // White adds no tint to the address, since multiplying by white changes nothing.
        const QUrl address = PictureScale::Instance()->Shown(hall, true, c.tint, c.mipmapped);
        EXPECT_EQ(address.toString(), QLatin1String(c.address));
        QColor tint;
        // Starting from the opposite of the wanted value makes the check fail if SplitTint leaves
        // it unset. The tint starts as an invalid colour, which reads as black, so the white cases
        // are covered too.
        bool mipmapped = !c.mipmapped;
        const QString id = address.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
        EXPECT_EQ(SplitTint(id, &tint, &mipmapped), QStringLiteral("lobby/hall@2x.png")) << c.address;
        EXPECT_EQ(tint.rgb(), c.tint.rgb()) << c.address;
        EXPECT_EQ(mipmapped, c.mipmapped) << c.address;
    }
    // Both the larger scale and the smaller steps are asked for here, and neither may leave a mark
    // on an address from elsewhere.
    for (const char* elsewhere : {"https://cdn.example.com/avatar.png", "image://zorvik/7"})
        EXPECT_EQ(PictureScale::Instance()->Shown(QUrl(QLatin1String(elsewhere)), true, Qt::white, true),
                  QUrl(QLatin1String(elsewhere)))
            << elsewhere;
}
