#pragma once

#include "cashier/WalletPanelManager.h"
#include "common/CommonRulesPopup.h"
#include "dragon_tiger/FullHistoryPanelController.h"
#include "dragon_tiger/TablePart.h"
#include "engine/SceneProperty.h"
#include "platform/Texture.h"
#include "ui/Button.h"
#include "ui/Picture.h"

#include <QHash>
#include <QUrl>

// The frame round the game: the player's avatar, the slide-in more menu with rules and the audio switches, the
// profile and add-coin buttons, the full history's button, and the lock that keeps the table's buttons inert
// while a popup covers the table.
class TableChrome : public TablePart {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(Picture, profileImage)
    SCENE_VALUE(QUrl, defaultProfileSprite, QUrl())
    SCENE_REF(Button, profileButton)
    SCENE_REF(Button, shopButton)
    SCENE_REF(SceneObject, walletPanel)
    SCENE_REF(WalletPanelManager, walletPanelManager)  // unset: the first below walletPanel, else in the scenes
    SCENE_REF(Button, moreButton)
    SCENE_REF(SceneObject, moreMenuPanel)
    SCENE_REF(Button, ruleButton)
    SCENE_REF(Button, musicButton)
    SCENE_REF(Button, soundButton)
    SCENE_REF(SceneObject, musicOnIcon)
    SCENE_REF(SceneObject, musicOffIcon)
    SCENE_REF(SceneObject, soundOnIcon)
    SCENE_REF(SceneObject, soundOffIcon)
    SCENE_REF(CommonRulesPopup, commonRulesPopup)
    SCENE_REF(Button, historyButton)
    SCENE_REF(SceneObject, fullHistoryPanel)
    SCENE_REF(FullHistoryPanelController, fullHistoryPanelController)
    SCENE_REF(Button, fullHistoryCloseButton)
    SCENE_VALUE(bool, lockGameplayInputWhenPopupOpen, true)
    SCENE_VALUE(float, moreMenuAnimationDuration, 0.18f)  // seconds of one slide
    SCENE_VALUE(float, moreMenuSlideOffset, 450)          // canvas units to the right when hidden
    SCENE_VALUE(float, moreMenuOpenDelay, 0.1f)           // seconds after opening in which outside taps are ignored

public:
    static constexpr double historyOpenDebounceSeconds = 0.2;

    bool moreMenuOpen = false;
    bool ignoreOutsideTap = false;
    QPointF moreMenuShownPosition;
    QPointF moreMenuHiddenPosition;
    RoutineHandle moreMenuAnimationRoutine;
    RoutineHandle outsideTapRoutine;
    double lastHistoryOpenRequestTime = -10;  // real seconds since start
    bool popupInputLocked = false;
    QHash<Button*, bool> popupButtonStates;  // each locked button's flag when the lock began
    Texture shownProfile;                    // holds the shown picture alive

    void AddListeners();
    void RemoveListeners();

    void SetupPlayerProfile();
    void HandleProfileImageChanged(const Texture& picture);
    void UpdateMusicIcons();
    void UpdateSoundIcons();
    void ToggleMusic();
    void ToggleSound();

    void SetupMoreMenu();
    void ToggleMoreMenu();
    void OpenMoreMenu();
    void CloseMoreMenu();
    void CheckMoreMenuOutsideTap();

    void OnRuleClicked();
    void OnProfileButtonClicked();
    void OnAddCoinClicked();

    void OnHistoryButtonClicked();
    void CloseFullHistoryPanel();
    void CheckHistoryButtonPointerFallback();

    void UpdatePopupInputLock();
    void SetGameplayButtonsInteractable(bool interactable);
    // Whether the bet buttons may take a tap as far as the chrome is concerned: no popup holds the lock.
    bool InputLocked() const { return popupInputLocked; }

private:
    struct Popups {
        bool profile = false;
        bool wallet = false;
        bool rules = false;
        bool fullHistory = false;
    };
    Popups OpenPopups() const;
    FullHistoryPanelController* HistoryController();
    void ForceOpenFullHistoryPanelVisual();
    void ShowProfileSprite(const QUrl& sprite);
    Routine AnimateMoreMenuSlide(QPointF start, QPointF target, bool hide);
    Routine EnableOutsideTapCheck();
};

// The first object of the loaded scenes, inactive ones included, whose name is `name` ignoring case.
SceneObject* FindNamedInScenes(const QString& name);
// Makes every inactive ancestor of `object` active.
void ActivatePopupParents(SceneObject* object);
