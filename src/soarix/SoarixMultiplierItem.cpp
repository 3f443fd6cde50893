/*
 * Fills one strip entry: a multiplier below 1 is shown as 1, one comparison with HighResult picks
 * all the colours, and setUp then announces the new `high`.
 */
#include "soarix/SoarixMultiplierItem.h"

#include "soarix/SoarixRules.h"

#include <algorithm>

void SoarixMultiplierItem::Setup(double multiplier) {
    const double shown = std::max(multiplier, 1.0);
    high = shown >= Soarix::HighResult;
    if (multiplierText) {
        multiplierText->SetText(Soarix::MultiplierText(shown));
        multiplierText->SetColor(high ? highTextColor : lowTextColor);
    }
    if (statusDotImage)
        statusDotImage->SetColor(high ? highDotColor : lowDotColor);
    if (backgroundImage)
        backgroundImage->SetColor(high ? highBackgroundColor : lowBackgroundColor);
    emit setUp();
}
