/*
 * Fills one amount button and reports its taps. Setup may run before or after OnCreate, because
 * both go through FindReferences, which searches the scene once. Setup stores the amount and the
 * callback, draws the labels, clears the selected look and attaches HandleClick; a tap then hands
 * the amount and the item itself to the callback. HandleClick leaves the look alone, so marking
 * the tapped item is up to whoever receives the call.
 */
#include "cashier/AmountButtonItem.h"

#include "base/Log.h"
#include "base/NumberFormat.h"

namespace {

template <class T>
T* FindNamed(SceneObject* root, const QString& name) {
    for (T* each : root->FindAllInChildren<T>(true)) {
        if (each->Name() == name)
            return each;
    }
    return nullptr;
}

QString Found(bool found) { return found ? QStringLiteral("found") : QStringLiteral("missing"); }

}  // namespace

void AmountButtonItem::OnCreate() { FindReferences(); }

void AmountButtonItem::FindReferences() {
    if (referencesFound)
        return;
    // Set even when a search below finds nothing, so the children are not searched again on each
    // Setup.
    referencesFound = true;
    SceneObject* object = Object();
    if (!amountButton)
        amountButton = qobject_cast<Button*>(object);
    if (amountButton)
        buttonImage = amountButton->FindInChildren<Picture>(true);
    if (!amountText)
        amountText = FindNamed<Label>(object, QStringLiteral("AmountText"));
    if (!bonusBadgeImage)
        bonusBadgeImage = FindNamed<Picture>(object, QStringLiteral("BonusBadgeImage"));
    if (!bonusText)
        bonusText = FindNamed<Label>(object, QStringLiteral("BonusText"));
    Log::Info(QStringLiteral("AmountButtonItem: AmountText %1, BonusBadgeImage %2, BonusText %3")
                  .arg(Found(amountText), Found(bonusBadgeImage), Found(bonusText)));
}

void AmountButtonItem::Setup(int newAmount, double newBonusPercentage, int newBonusAmount, Selected onSelected) {
    FindReferences();
    amount = newAmount;
    bonusPercentage = newBonusPercentage;
    bonusAmount = newBonusAmount;
    onAmountSelected = std::move(onSelected);

    if (amountText)
        amountText->SetText(FormatNumber(amount, "N0"));
    const bool hasBonus = bonusPercentage > 0;
    if (bonusBadgeImage)
        bonusBadgeImage->SetActive(hasBonus);
    if (bonusText) {
        bonusText->SetActive(hasBonus);
        // A bonus of 12.5 reads "+12.5%"; without one the old text is cleared as well as hidden.
        bonusText->SetText(hasBonus ? QStringLiteral("+") + FormatNumber(bonusPercentage, "0.#") + u'%' : QString());
    } else {
        Log::Error(QStringLiteral("AmountButtonItem: BonusText nahi mila on %1").arg(Object()->Name()));
    }
    SetSelected(false);
    if (amountButton) {
        // Removed first, so that a second Setup of the same item does not register the handler
        // twice and report one tap as two.
        amountButton->RemoveListener(this, &AmountButtonItem::HandleClick);
        amountButton->AddListener(this, &AmountButtonItem::HandleClick);
    }
}

void AmountButtonItem::SetSelected(bool selected) {
    if (buttonImage)
        buttonImage->SetSprite(selected ? selectedSprite : normalSprite);
}

void AmountButtonItem::HandleClick() {
    if (onAmountSelected)
        onAmountSelected(amount, this);
}

void AmountButtonItem::OnDestroy() {
    if (amountButton)
        amountButton->RemoveListener(this, &AmountButtonItem::HandleClick);
}
