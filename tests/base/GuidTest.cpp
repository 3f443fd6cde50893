/*
 * Checks that NewGuidHex yields 32 lower-case hex digits and that two calls differ.
 */
#include "base/Guid.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(Guid, IsThirtyTwoLowerCaseHexDigits) {
    const QString first = NewGuidHex();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(NewGuidHex(), first);
}
