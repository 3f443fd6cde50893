#pragma once

#include "dragon_tiger/TablePart.h"
#include "engine/SceneProperty.h"
#include "ui/FadeGroup.h"

#include <QPointF>

// The round's intro (two framed portraits slide in, the Dragon and the Tiger follow, VS pops) and the two
// banners swept across the table when betting opens and when it closes.
class RoundBanners : public TablePart {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(SceneObject, roundStartIntroPanel)
    SCENE_REF(SceneObject, dragonIntroFrameImage)
    SCENE_REF(SceneObject, tigerIntroFrameImage)
    SCENE_REF(SceneObject, dragonIntroImage)
    SCENE_REF(SceneObject, tigerIntroImage)
    SCENE_REF(SceneObject, vsIntroImage)
    SCENE_REF(FadeGroup, vsIntroFadeGroup)
    SCENE_REF(SceneObject, bettingStartImage)
    SCENE_REF(FadeGroup, bettingStartFadeGroup)
    SCENE_REF(SceneObject, betCloseImage)
    SCENE_REF(FadeGroup, betCloseFadeGroup)
    SCENE_VALUE(float, introFrameSlideDistance, 1200)
    SCENE_VALUE(float, introFrameAnimationDuration, 0.55f)
    SCENE_VALUE(float, introFrameStartScale, 0.88f)
    SCENE_VALUE(float, introFrameLeadDuration, 0.12f)
    SCENE_VALUE(float, roundIntroSlideDistance, 1100)
    SCENE_VALUE(float, roundIntroMoveDuration, 1.2f)
    SCENE_VALUE(float, roundIntroHoldDuration, 0.25f)
    SCENE_VALUE(float, vsPopDuration, 0.4f)
    SCENE_VALUE(float, vsIntroStartScale, 2.2f)
    SCENE_VALUE(float, vsIntroStartYOffset, 0)
    SCENE_VALUE(float, vsIntroStartAlpha, 0.2f)
    SCENE_VALUE(float, betCloseMoveDuration, 0.6f)
    SCENE_VALUE(float, betCloseHoldDuration, 0.5f)

public:
    RoutineHandle bettingStartAnimationRoutine;
    RoutineHandle betCloseAnimationRoutine;

    void SetupBanners();
    void CacheRoundIntroPositions();
    // Stops the intro that the round flow holds, and puts every part of it home, hidden.
    void StopRoundStartIntro();
    Routine PlayRoundStartIntroAnimation();
    void PlayBettingStartImageAnimation();
    void PlayBetCloseImageAnimation();
    void StopRoutines();

private:
    void RestoreRoundIntroInstant();
    void SetRoundIntroVisible(bool visible);
    Routine PlayVsIntroAnimation();
    Routine Sweep(QPointer<SceneObject> banner, QPointer<FadeGroup> fade, TimeBase base, float move, float hold,
                  bool front);
    static Routine Slide(QPointer<SceneObject> banner, QPointF from, QPointF to, float move, TimeBase base);

    QPointF dragonIntroHomePosition;
    QPointF tigerIntroHomePosition;
    QPointF dragonImageHomePosition;
    QPointF tigerImageHomePosition;
    QPointF vsIntroHomePosition;
    bool roundIntroPositionsCached = false;
};
