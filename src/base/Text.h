#pragma once

#include <QString>
#include <QStringView>

// Blank: empty, or white space only.
inline bool IsBlank(QStringView text) { return text.trimmed().isEmpty(); }

// A base address and a path joined by exactly one "/", whatever slashes either brings.
inline QString JoinAddress(const QString& base, const QString& path) {
    QString left = base;
    while (left.endsWith(u'/'))
        left.chop(1);
    QString right = path;
    while (right.startsWith(u'/'))
        right.remove(0, 1);
    return left + u'/' + right;
}

// How many UTF-16 units of `text` to keep so that at most `most` are kept and no character is split: a flag, a
// family of emoji joined into one, or a letter with its accents is kept whole or not at all.
qsizetype WholeCharactersWithin(QStringView text, qsizetype most);
