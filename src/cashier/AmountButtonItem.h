#pragma once

#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Picture.h"

#include <functional>

// One deposit amount of the wallet: the amount, a bonus badge when the amount carries a bonus, and a normal
// and a chosen look. A reference that the scene leaves unset is found at creation by its object's name.
class AmountButtonItem : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(Button, amountButton)      // unset: the button of its own object
    SCENE_REF(Picture, buttonImage)      // always the button's own picture
    SCENE_REF(Label, amountText)         // unset: "AmountText"
    SCENE_REF(Picture, bonusBadgeImage)  // unset: "BonusBadgeImage"
    SCENE_REF(Label, bonusText)          // unset: "BonusText"
    SCENE_VALUE(QUrl, normalSprite, QUrl())
    SCENE_VALUE(QUrl, selectedSprite, QUrl())

public:
    using Selected = std::function<void(int amount, AmountButtonItem* button)>;

    void Setup(int newAmount, double newBonusPercentage, int newBonusAmount, Selected onSelected);
    void SetSelected(bool selected);

    int Amount() const { return amount; }
    double BonusPercentage() const { return bonusPercentage; }
    int BonusAmount() const { return bonusAmount; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void FindReferences();
    void HandleClick();

    int amount = 0;
    double bonusPercentage = 0;
    int bonusAmount = 0;
    Selected onAmountSelected;
    bool referencesFound = false;
};
