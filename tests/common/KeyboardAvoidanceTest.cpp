#include "common/KeyboardAvoidance.h"

#include <gtest/gtest.h>

namespace {

// Window pixels, y down; the keyboard covers the lower 400 of 720.
TEST(KeyboardAvoidance, LiftsAnInputJustAboveTheKeyboardAndNoHigherThanTheWindowAllows) {
    const QRectF keyboard(0, 320, 1280, 400);
    const struct {
        double top;
        double height;
        double padding;
        double lift;
    } cases[] = {
        {200, 72, 10, 0},    // its bottom is 48 clear of the keyboard
        {238, 72, 10, 0},    // exactly the padding clear
        {300, 72, 10, 62},   // covered: it rises until its bottom is 10 above the keyboard
        {500, 72, 10, 262},  // deep under: the same
        {40, 340, 10, 30},   // a tall input: the room above it, less the padding, bounds the rise
        {8, 340, 10, 0},     // no room above it at all
    };
    for (const auto& c : cases) {
        const QRectF input(100, c.top, 400, c.height);
        EXPECT_DOUBLE_EQ(KeyboardAvoidance::ClampedLift(input, keyboard, c.padding), c.lift) << "top " << c.top;
    }
    EXPECT_DOUBLE_EQ(KeyboardAvoidance::OneShotLift(QRectF(100, 500, 400, 72), keyboard, 30), 282)
        << "the one-shot form takes the same top edge, unclamped";
}

}  // namespace
