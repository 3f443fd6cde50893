#include "common/KeyboardAvoidance.h"

#include <gtest/gtest.h>

namespace {

// Window pixels, y down; the keyboard covers the lower 400 of 720. A header (the panel's title and close button)
// stays on the window while the upper two thirds of the input clear the keyboard.
TEST(KeyboardAvoidance, LiftsAnInputJustAboveTheKeyboardAndNoHigherThanTheWindowAllows) {
    const QRectF keyboard(0, 320, 1280, 400);
    constexpr double NoHeader = -1;
    const struct {
        double top;
        double height;
        double padding;
        double headerTop;
        double lift;
    } cases[] = {
        {200, 72, 10, NoHeader, 0},    // its bottom is 48 clear of the keyboard
        {238, 72, 10, NoHeader, 0},    // exactly the padding clear
        {300, 72, 10, NoHeader, 62},   // covered: it rises until its bottom is 10 above the keyboard
        {500, 72, 10, NoHeader, 262},  // deep under: the same
        {40, 340, 10, NoHeader, 30},   // a tall input: the room above it, less the padding, bounds the rise
        {8, 340, 10, NoHeader, 0},     // no room above it at all
        {200, 72, 10, 40, 0},          // clear already: a header changes nothing
        {300, 72, 10, 100, 62},        // the header has room to rise with it
        {300, 72, 10, 40, 40},         // the header's top meets the window's, the typed line 12 clear
        {340, 72, 10, 30, 102},        // stopped there the typed line would stay under: the header goes
        {300, 72, 10, 0, 62},          // a header at the top already: the input alone decides
    };
    for (const auto& c : cases) {
        const QRectF input(100, c.top, 400, c.height);
        const QRectF header = c.headerTop == NoHeader ? QRectF() : QRectF(300, c.headerTop, 600, 80);
        EXPECT_DOUBLE_EQ(KeyboardAvoidance::ClampedLift(input, keyboard, c.padding, header), c.lift)
            << "top " << c.top << ", header at " << c.headerTop;
    }
    EXPECT_DOUBLE_EQ(KeyboardAvoidance::OneShotLift(QRectF(100, 500, 400, 72), keyboard, 30), 282)
        << "the one-shot form takes the same top edge, unclamped";
}

}  // namespace
