#include "base/Text.h"

#include <QTextBoundaryFinder>

#include <algorithm>

qsizetype WholeCharactersWithin(QStringView text, qsizetype most) {
    if (text.size() <= most)
        return text.size();
    if (most <= 0)
        return 0;
    // Whether a character ends at `most` depends on what comes before it and on the code point that follows,
    // so the rest of the text is never looked at: a line of a megabyte costs what is kept.
    const QStringView seen = text.first(std::min(text.size(), most + 2));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, seen.data(), seen.size());
    finder.setPosition(most);
    if (finder.isAtBoundary())
        return most;
    return std::max<qsizetype>(0, finder.toPreviousBoundary());
}
