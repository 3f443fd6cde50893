/*
 * Turns a result text into what a chip shows: the side read from it picks both the code and the
 * picture. Setup also hides the "NEW" badge, so a caller that wants the badge has to call
 * SetNewTag after Setup.
 */
#include "dragon_tiger/HistoryResultItem.h"

#include "base/Log.h"
#include "dragon_tiger/DragonTigerRules.h"
#include "ui/Kit.h"

void HistoryResultItem::OnCreate() {
    // A badge reference that points at the chip's own object is not accepted: SetNewTag(false)
    // would then hide the whole chip instead of its badge.
    if (newTag && newTag != Object())
        return;
    if (auto* named = qobject_cast<Picture*>(Object()->Find(QStringLiteral("NewTag")))) {
        newTag = named;
        return;
    }
    Picture* badge = Kit::Make<Picture>(QStringLiteral("Picture"), Object());
    if (!badge)
        return;
    badge->SetName(QStringLiteral("NewTag"));
    badge->SetAnchor({1, 1});
    badge->SetPivot({1, 1});
    badge->SetAnchoredPosition({5, 7});
    badge->SetSizeDelta({43, 19});
    badge->SetSprite(QUrl(QStringLiteral("qrc:/art/dragon_tiger/badge_new.png")));
    badge->SetActive(false);
    newTag = badge;
}

void HistoryResultItem::Setup(const QString& result) {
    const auto side = ReadResult(result);
    const QUrl sprite = !side                      ? QUrl()
                        : *side == BetSide::Dragon ? dragonSprite
                        : *side == BetSide::Tiger  ? tigerSprite
                                                   : tieSprite;
    if (winnerText) {
        winnerText->SetText(side ? ResultCode(*side) : QStringLiteral("-"));
        winnerText->SetColor(Qt::white);
    }
    SetResultImage(sprite);
    SetNewTag(false);
}

void HistoryResultItem::SetResultImage(const QUrl& sprite) {
    if (!resultImage)
        return Log::Error(QStringLiteral("HistoryResultItem: ResultImage assign nahi hai."));
    resultImage->SetSprite(sprite);
    // An empty URL hides the picture, which is how an unreadable result leaves just the "-".
    resultImage->SetActive(!sprite.isEmpty());
}

void HistoryResultItem::SetNewTag(bool show) {
    if (!newTag)
        return;
    newTag->SetActive(show);
    newTag->SetAsLastSibling();
}
