#pragma once

#include "base/Decimal.h"
#include "common/CommonErrorPopup.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Picture.h"

#include <vector>

// The refer-and-earn popup: the player's referral code, the friends referred so far against three reward
// tiers, the programme's rules, and ways to pass the code on: the clipboard, a WhatsApp link, the share sheet.
// Every opening fetches the summary again.
class ReferralController : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(SceneObject, referWinPopup)
    SCENE_REF(Button, referCloseButton)
    SCENE_REF(Label, friendsInvitedText)
    SCENE_REF(Label, codeText)
    SCENE_REF(Picture, progressFill)  // filled from the left, full at three friends
    SCENE_REF(Label, amountText1)
    SCENE_REF(Label, amountText2)
    SCENE_REF(Label, amountText3)
    SCENE_REF(Label, friendText1)
    SCENE_REF(Label, friendText2)
    SCENE_REF(Label, friendText3)
    SCENE_REF(Label, rulesText)
    SCENE_REF(Button, copyButton)
    SCENE_REF(Button, whatsappButton)
    SCENE_REF(Button, shareButton)
    SCENE_REF(CommonErrorPopup, commonErrorPopup)  // says that the code was copied

public:
    static constexpr int maxValidFriends = 3;

    Q_INVOKABLE void OpenReferralPopup();
    Q_INVOKABLE void CloseReferralPopup();
    Q_INVOKABLE void CopyReferralCode();
    Q_INVOKABLE void ShareOnWhatsApp();
    Q_INVOKABLE void ShareReferral();

    // The invitation that every way of sharing passes on.
    static QString ShareText(const QString& referralCode);

    // A friend who joined with the player's code, as the summary lists them.
    struct ReferredUser {
        QString id;  // "_id"
        QString referralCode;
        QString fullName;
        QString mobile;
        QString createdAt;
    };

    int friendsInvited = 0;
    int validFriends = 0;
    Decimal referAmount;
    QString referralCode;
    // Kept from the last summary; the popup shows neither.
    Decimal referralEarning;
    std::vector<ReferredUser> referredUsers;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Listen(bool listen);
    void Draw();
    void SetShareButtonsInteractable(bool interactable);
    void FetchSummary();
    void HandleSummary(const QString& body);
    void HandleSummaryError(const QString& error);
    bool HasCode() const;
};
