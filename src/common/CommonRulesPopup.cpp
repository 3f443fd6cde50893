/*
 * Shows one shared rules panel for whichever game is asked for. Open raises the panel above its
 * siblings, looks the game up in a small table, fills the labels from the stored texts and scrolls
 * to the top; Close, which is also the button's listener, hides it again.
 */
#include "common/CommonRulesPopup.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "platform/PreferenceStore.h"
#include "ui/ScrollView.h"

void CommonRulesPopup::OnCreate() {
    if (closeButton) {
        // Removed before it is added, so that the button holds this listener once even if it was
        // registered before.
        closeButton->RemoveListener(this, &CommonRulesPopup::Close);
        closeButton->AddListener(this, &CommonRulesPopup::Close);
    }
    if (rulesPanel)
        rulesPanel->SetActive(false);
}

void CommonRulesPopup::OnDestroy() {
    if (closeButton)
        closeButton->RemoveListener(this, &CommonRulesPopup::Close);
}

void CommonRulesPopup::Open(GameType gameType) {
    if (!rulesPanel) {
        Log::Error(QStringLiteral("CommonRulesPopup -> RulesPanel assign nahi hai."));
        return;
    }
    rulesPanel->SetActive(true);
    rulesPanel->SetAsLastSibling();

    const struct {
        GameType type;
        const char* titleKey;
        const char* textKey;
        const char* title;
    } games[] = {
        {GameType::DragonTiger, "DRAGON_TIGER_RULES_TITLE", "DRAGON_TIGER_RULES_CONTENT", "Dragon Tiger Rules"},
        {GameType::Soarix, "SOARIX_RULES_TITLE", "SOARIX_RULES_CONTENT", "Soarix Rules"},
    };
    // A game type without a row in the table would open the panel with the labels' previous texts.
    for (const auto& game : games) {
        if (game.type != gameType)
            continue;
        const QString fallback = QString::fromLatin1(game.title);
        const QString title = PreferenceStore::GetString(QString::fromLatin1(game.titleKey), fallback);
        const QString text = PreferenceStore::GetString(QString::fromLatin1(game.textKey), QString());
        // A stored title of nothing but spaces gets the fallback too.
        if (titleText)
            titleText->SetText(title.trimmed().isEmpty() ? fallback : title);
        if (rulesText)
            rulesText->SetText(text.trimmed().isEmpty() ? QStringLiteral("Rules not available.") : text);
    }
    if (auto* scroll = rulesPanel->FindInChildren<ScrollView>(true)) {
        // The new text can change the content's height, so the layout is brought up to date before
        // scrolling.
        Engine::Current()->UpdateLayouts();
        scroll->ScrollToTop();
    }
}

void CommonRulesPopup::Close() {
    if (rulesPanel)
        rulesPanel->SetActive(false);
}
