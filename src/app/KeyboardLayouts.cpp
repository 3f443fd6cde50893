#include "app/KeyboardLayouts.h"

#include "base/Log.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Where the keyboard plugin keeps its layouts, one folder a language and a "fallback" folder for the layouts
// that a language takes from it.
const QString builtIn = QStringLiteral(":/qt-project.org/imports/QtQuick/VirtualKeyboard/Layouts");

// A pad of the ten digits, three rows of `rows` and 0 alone below them, beside the keys that delete, hide the
// keyboard and end the entry.
QByteArray Pad(const QStringList& rows) {
    const auto digit = [](QChar d) { return QStringLiteral("Key { key: Qt.Key_%1; text: \"%1\" }").arg(d); };
    const QString sideKeys[] = {QStringLiteral("BackspaceKey {}"), QStringLiteral("HideKeyboardKey {}"),
                                QStringLiteral("EnterKey {}")};
    QStringList lines;
    for (int row = 0; row < 3; ++row) {
        QStringList keys;
        for (const QChar d : rows[row])
            keys << digit(d);
        lines << QStringLiteral("KeyboardRow { %1 %2 }").arg(keys.join(u' '), sideKeys[row]);
    }
    lines << QStringLiteral("KeyboardRow { FillerKey {} %1 FillerKey {} FillerKey {} }").arg(digit(u'0'));
    return QStringLiteral(R"(import QtQuick
import QtQuick.Layouts
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Components

KeyboardLayout {
    inputMethod: PlainInputMethod {}
    inputMode: InputEngine.InputMode.Numeric
    KeyboardRow {
        Layout.fillWidth: false
        Layout.fillHeight: true
        Layout.alignment: Qt.AlignHCenter
        KeyboardColumn {
            Layout.fillWidth: false
            Layout.fillHeight: true
            Layout.preferredWidth: parent.height
            %1
        }
    }
}
)")
        .arg(lines.join(QStringLiteral("\n            ")))
        .toUtf8();
}

// The layouts of ours, by the keyboard's names: its digits pad for whole numbers and codes, in the order of
// a calculator, and its dial pad for mobile numbers, in the order of a phone, without the star, the hash and
// the space that no mobile number holds.
const std::pair<QString, QByteArray> ownPads[] = {
    {QStringLiteral("digits"), Pad({QStringLiteral("789"), QStringLiteral("456"), QStringLiteral("123")})},
    {QStringLiteral("dialpad"), Pad({QStringLiteral("123"), QStringLiteral("456"), QStringLiteral("789")})},
};

QString Loader(const QString& source) {
    return QStringLiteral(
               "import QtQuick.VirtualKeyboard\nimport QtQuick.VirtualKeyboard.Components\n"
               "KeyboardLayoutLoader { source: \"qrc%1\" }\n")
        .arg(source);
}

bool Write(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size() && file.flush();
}

}  // namespace

QString MakeKeyboardLayouts(const QString& folder) {
    const QDir source(builtIn);
    const QStringList languages = source.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (!languages.contains(QLatin1String("fallback"))) {
        Log::Warning(QStringLiteral("The keyboard's layouts were not found; its digits pad keeps its separator"));
        return {};
    }
    for (const QString& language : languages) {
        const QDir from(source.filePath(language));
        const QDir to(QDir(folder).filePath(language));
        bool written = QDir().mkpath(to.path());
        for (const QString& name : from.entryList(QDir::Files)) {
            const QString type = name.section(u'.', 0, 0);
            if (std::any_of(std::begin(ownPads), std::end(ownPads), [&](const auto& pad) { return pad.first == type; }))
                continue;
            // A layout loads the keyboard's own; any other file marks a layout taken from the fallback folder.
            const QByteArray text = name.endsWith(QLatin1String(".qml")) ? Loader(from.filePath(name)).toUtf8() : "";
            written = written && Write(to.filePath(name), text);
        }
        for (const auto& [type, pad] : ownPads)
            written = written && Write(to.filePath(type + QStringLiteral(".qml")), pad);
        if (!written) {
            Log::Warning(QStringLiteral("The keyboard's layouts could not be written to ") + folder);
            return {};
        }
    }
    return QUrl::fromLocalFile(folder).toString();
}
