/*
 * Shows one VIP player in a seat: name, frame, avatar and, in a top seat, the balance. `SetPlayer`
 * fills the seat and `Clear` empties it; bets and wins then adjust the balance kept here until the
 * next `SetPlayer` replaces it. The avatar arrives later through a routine, which compares
 * `currentUserId` with the player it was started for. The lean after a bet is another routine, and
 * the recorded rest position lets it be broken off at any point.
 */
#include "dragon_tiger/VipPlayerSeatUI.h"

#include "base/Easing.h"
#include "base/Log.h"
#include "base/NumberFormat.h"
#include "base/Text.h"
#include "engine/Engine.h"
#include "platform/PictureDownload.h"

#include <algorithm>

// Joins all digits 0 to 9 in the text, wherever they stand: "VIP 3" gives 3 and "1-2" gives 12. No
// digits, or a number too large for an int, gives 0. The result is never negative, so
// `ApplyVipFrame` has only the upper end to check.
int VipPlayerSeatUI::LevelNumber(const QString& level) {
    QString digits;
    for (const QChar c : level) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    bool ok = false;
    const int number = digits.toInt(&ok);
    return ok ? number : 0;
}

void VipPlayerSeatUI::SetPlayer(const DragonTigerVipPlayer* player, bool topSeat) {
    if (!player)
        return Clear();
    Object()->SetActive(true);
    currentUserId = player->userId;
    currentBalance = std::max(0.0, player->balance);
    isTopSeat = topSeat;
    // The load for the previous player ends before the seat is filled anew.
    avatarRoutine.Stop();
    if (userIdText) {
        userIdText->SetActive(true);
        userIdText->SetText(IsBlank(player->displayId) ? player->userId : player->displayId);
    }
    if (isTopSeat)
        ShowBalance();
    else if (balancePanel)
        balancePanel->SetActive(false);
    if (specialBadgeImage)
        specialBadgeImage->SetActive(isTopSeat);
    // The default picture goes in before the download starts, so it stands while the new one loads
    // and stays if that fails.
    ResetAvatar();
    ApplyVipFrame(player->vipLevel);
    if (!IsBlank(player->profileImage))
        avatarRoutine = StartRoutine(LoadAvatar(player->profileImage, player->userId));
}

void VipPlayerSeatUI::Clear() {
    // Must come before `betPositionInitialized` is reset below, since without that flag StopLean
    // would leave a leaning seat where it is.
    StopLean();
    currentUserId.clear();
    betPositionInitialized = false;
    currentBalance = 0;
    isTopSeat = false;
    if (balancePanel)
        balancePanel->SetActive(false);
    avatarRoutine.Stop();
    if (userIdText)
        userIdText->SetText(QString());
    if (balanceText) {
        balanceText->SetText(QString());
        balanceText->SetActive(false);
    }
    if (specialBadgeImage)
        specialBadgeImage->SetActive(false);
    ResetAvatar();
    Object()->SetActive(false);
}

void VipPlayerSeatUI::ResetAvatar() {
    avatarPicture = {};
    if (avatarImage && !defaultAvatar.isEmpty()) {
        avatarImage->SetSprite(defaultAvatar);
        avatarImage->SetPreserveAspect(true);
    }
}

void VipPlayerSeatUI::ApplyVipFrame(const QString& level) {
    SceneObject* frame = Object()->Find(QStringLiteral("AvatarRoot/AvatarFrame"));
    if (!frame)
        return Log::Error(QStringLiteral("VIP frame missing under %1/AvatarRoot").arg(Object()->Name()));
    auto* image = qobject_cast<Picture*>(frame);
    if (!image)
        return Log::Error(QStringLiteral("VIP frame Image component missing on %1").arg(frame->Name()));
    const int number = LevelNumber(level);
    // The level is a direct index: with four frames, levels 0 to 3 use the list, while 4 or an
    // empty entry falls back to the default. A level without digits uses entry 0.
    const QUrl picture =
        number < vipLevelFrames.size() && !vipLevelFrames[number].isEmpty() ? vipLevelFrames[number] : defaultVipFrame;
    if (SceneObject* root = frame->Parent())
        root->SetActive(true);
    // Anchors and position are relative to the parent, so they are copied only when both share
    // one.
    if (avatarImage && avatarImage->Parent() == frame->Parent()) {
        frame->SetAnchorMin(avatarImage->AnchorMin());
        frame->SetAnchorMax(avatarImage->AnchorMax());
        frame->SetPivot(avatarImage->Pivot());
        frame->SetAnchoredPosition(avatarImage->AnchoredPosition());
        frame->SetRotation(avatarImage->Rotation());
        frame->SetScale(1);
        const QSizeF avatar = avatarImage->RectSize();
        const QSizeF own = frame->RectSize();
        // A frame smaller than the avatar on either side gets 1.2 times the avatar's size on both.
        // For an avatar of 100 x 100 and a frame of 90 x 130 the change is +30 and -10, which
        // makes 120 x 120. A frame at least as large both ways keeps its size.
        if (avatar.width() > 0 && avatar.height() > 0 &&
            (own.width() < avatar.width() || own.height() < avatar.height()))
            frame->SetSizeDelta(frame->SizeDelta() +
                                QSizeF(avatar.width() * 1.2 - own.width(), avatar.height() * 1.2 - own.height()));
    }
    image->SetSprite(picture);
    image->SetColor(Qt::white);
    image->SetPreserveAspect(true);
    image->SetActive(!picture.isEmpty());
    frame->SetAsLastSibling();
}

void VipPlayerSeatUI::ShowBalance() {
    if (!balancePanel)
        return Log::Error(QStringLiteral("BalancePanel assign nahi hai -> %1").arg(Object()->Name()));
    RefreshBalance();
}

void VipPlayerSeatUI::RefreshBalance() {
    if (balancePanel) {
        balancePanel->SetActive(true);
        // Reaches the direct children only; the balance text is activated on its own below,
        // wherever it sits.
        for (SceneObject* child : balancePanel->Children())
            child->SetActive(true);
    }
    if (balanceText) {
        balanceText->SetActive(true);
        balanceText->SetText(FormatNumber(currentBalance, "N2"));
    }
}

void VipPlayerSeatUI::DeductBetAmount(double bet) {
    // A negative bet becomes 0 and changes nothing.
    const double amount = std::max(0.0, bet);
    if (amount == 0)
        return;
    // Stops at 0: a bet of 80 from a balance of 50 leaves 0.
    currentBalance = std::max(0.0, currentBalance - amount);
    // The amount is kept for every seat but drawn for top seats only. RefreshBalance switches the
    // panel on, which would undo the hiding in `SetPlayer` for the others.
    if (isTopSeat && balanceText)
        RefreshBalance();
}

void VipPlayerSeatUI::AddWinAmount(double win) {
    // Written as a negation so that NaN is turned away too; `win <= 0` would let it through and
    // spoil the balance.
    if (!(win > 0))
        return;
    currentBalance += win;
    if (isTopSeat && balanceText)
        RefreshBalance();
}

SceneObject* VipPlayerSeatUI::ResultTarget() const {
    // `chipSource` counts only if it is this seat's object or lies below it, which the walk up
    // through the parents finds out. Otherwise the avatar image, its root and at last the seat
    // itself stand in.
    for (const SceneObject* up = chipSource; up; up = up->Parent()) {
        if (up == Object())
            return chipSource;
    }
    if (SceneObject* root = Object()->Find(QStringLiteral("AvatarRoot"))) {
        if (SceneObject* avatar = root->Find(QStringLiteral("AvatarImage")))
            return avatar;
        return root;
    }
    return Object();
}

SceneObject* VipPlayerSeatUI::LeanTarget() const { return betMovementTarget ? betMovementTarget.data() : Object(); }

void VipPlayerSeatUI::StopLean() {
    leanRoutine.Stop();
    // The flag guards against moving a seat whose rest position was never recorded.
    if (SceneObject* target = LeanTarget(); target && betPositionInitialized)
        target->SetAnchoredPosition(betOriginalPosition);
}

void VipPlayerSeatUI::PlayBetMovement(bool leftSeat) {
    SceneObject* target = LeanTarget();
    if (!target)
        return;
    StopLean();  // a second bet leans from where the seat rests, not from half-way
    betOriginalPosition = target->AnchoredPosition();
    betPositionInitialized = true;
    // Left seats lean to the right and right seats to the left: from x = 100 with a distance of
    // 20, to 120 or to 80.
    const QPointF forward = betOriginalPosition + QPointF(leftSeat ? betMoveDistance : -betMoveDistance, 0);
    leanRoutine = StartRoutine(Lean(target, forward));
}

// Runs two legs, out to `forward` and back to rest, with an optional hold between them. The target
// is checked again after each frame because it may be destroyed during the wait.
Routine VipPlayerSeatUI::Lean(QPointer<SceneObject> target, QPointF forward) {
    const QPointF rest = betOriginalPosition;
    // The lower limit of 0.01 s keeps the division below defined when a duration is set to 0.
    const float legs[][1] = {{std::max(0.01f, betMoveInDuration)}, {std::max(0.01f, betMoveBackDuration)}};
    const QPointF ends[][2] = {{rest, forward}, {forward, rest}};
    for (int leg = 0; leg < 2; ++leg) {
        for (float elapsed = 0; elapsed < legs[leg][0];) {
            if (!target) {
                leanRoutine.Clear();
                co_return;
            }
            elapsed += Engine::Current()->UnscaledDeltaTime();
            target->SetAnchoredPosition(ends[leg][0] +
                                        (ends[leg][1] - ends[leg][0]) * SmoothStep(elapsed / legs[leg][0]));
            co_await NextFrame();
        }
        if (!target) {
            leanRoutine.Clear();
            co_return;
        }
        // Frame times seldom add up to the leg's exact length, so its end point is written
        // outright.
        target->SetAnchoredPosition(ends[leg][1]);
        if (leg == 0 && betMoveHoldDuration > 0)
            co_await WaitSeconds(betMoveHoldDuration, TimeBase::Unscaled);
    }
    leanRoutine.Clear();
}

// Both strings are taken by value because the routine outlives the call that started it, and
// references could dangle across the wait.
Routine VipPlayerSeatUI::LoadAvatar(QString address, QString expectedUserId) {
    if (IsBlank(address))
        co_return;
    // The prefix covers https as well, in either case. Anything else, such as a relative path, is
    // logged and the default avatar stays.
    if (!address.trimmed().startsWith(u"http", Qt::CaseInsensitive)) {
        Log::Warning(QStringLiteral("VIP profileImage full URL nahi hai: ") + address);
        co_return;
    }
    const QSize shown = avatarImage ? PictureDownload::ShownSize(avatarImage->size()) : QSize();
    PictureDownload download{QUrl(address.trimmed()), {.shownSize = shown}};
    co_await WaitFor(download);
    if (!download.Succeeded()) {
        Log::Warning(QStringLiteral("VIP Avatar Load Failed -> ") + download.Error());
        co_return;
    }
    // A seat that changed hands meanwhile never shows the previous player's face.
    if (currentUserId != expectedUserId || !avatarImage)
        co_return;
    // Kept in the member because a local would be gone when the routine ends; ResetAvatar lets go
    // of it.
    avatarPicture = download.Result();
    avatarImage->SetSprite(avatarPicture.Url());
    avatarImage->SetPreserveAspect(true);
}
