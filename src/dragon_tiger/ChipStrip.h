#pragma once

#include "dragon_tiger/TablePart.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"
#include "ui/Picture.h"
#include "ui/ScrollView.h"

#include <QPointF>
#include <QUrl>

#include <array>

// The seven chips with which the player picks the next bet's amount, in a strip narrower than they are, with an
// arrow button that jumps to the strip's other end.
class ChipStrip : public TablePart {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(Button, chip10Button)
    SCENE_REF(Button, chip50Button)
    SCENE_REF(Button, chip100Button)
    SCENE_REF(Button, chip500Button)
    SCENE_REF(Button, chip1000Button)
    SCENE_REF(Button, chip5000Button)
    SCENE_REF(Button, chip10000Button)
    SCENE_REF(ScrollView, chipScrollView)
    SCENE_REF(SceneObject, chipContent)
    SCENE_REF(Button, chipNavigationButton)
    SCENE_REF(SceneObject, chipArrowIcon)
    SCENE_VALUE(int, visibleChipCount, 5)  // the arrow button shows only while fewer than seven fit
    SCENE_VALUE(float, chipScrollAnimationDuration, 0.35f)
    SCENE_VALUE(float, chipArrowSwitchPoint, 0.5f)  // scroll position from which the arrow points back
    SCENE_VALUE(float, chipArrowMoveDistance, 6)
    SCENE_VALUE(float, chipArrowMoveDuration, 0.45f)  // each leg of the bob; 0 or less: the arrow rests
    SCENE_VALUE(float, selectedChipScale, 1.15f)

public:
    static constexpr std::array<int, 7> Amounts{10, 50, 100, 500, 1000, 5000, 10000};

    int selectedChip = 10;
    QPointer<Button> selectedChipButton;
    bool chipShowingPreviousArrow = false;
    bool chipProgrammaticScroll = false;

    void SetupChipScroll();
    void AddListeners();
    void RemoveListeners();
    void SelectFirstChip();
    void SelectChip(int amount, Button* button);
    void OnChipNavigationClicked();
    void StopRoutines();

    std::array<Button*, 7> GetChipButtons() const;
    // The picture of a chip: its own, else the first of its descendants that shows one.
    Picture* GetChipImage(Button* chip) const;
    QUrl GetChipSpriteForAmount(int amount) const;

private:
    void SetChipVisualInstant(Button* button, bool selected);
    void SetChipNavigationArrow(bool previous);
    void RestartChipArrowAnimation();
    Q_SLOT void OnChipScrollValueChanged();
    Routine RefreshAfterLayout();
    Routine AnimateChipSelection(QPointer<Button> button, bool selected);
    Routine ScrollTo(float target);
    Routine AnimateChipArrowLoop();

    QPointF chipArrowHomePosition;
    RoutineHandle chipScrollAnimationRoutine;
    RoutineHandle chipArrowAnimationRoutine;
    QMetaObject::Connection scrollWatch;
};
