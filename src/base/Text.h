#pragma once

#include <QStringView>

// Blank: empty, or white space only.
inline bool IsBlank(QStringView text) { return text.trimmed().isEmpty(); }
