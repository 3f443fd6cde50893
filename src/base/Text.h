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
