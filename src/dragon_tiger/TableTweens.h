#pragma once

#include "engine/Routine.h"
#include "engine/SceneObject.h"

#include <QPointF>
#include <QPointer>
#include <QVector2D>

#include <memory>
#include <unordered_map>

// The table's small tweens, in unscaled time. Tweens that overlap on one target share its resting scale or
// position, taken when the first of them starts, and the last of them to end or stop puts the target back there
// exactly: a pulse that starts in the middle of another never makes its target bigger for good.
class TableTweens {
public:
    TableTweens();

    // From `start` to `end` in a straight line over `duration`; a duration of 0 or less ends at once.
    Routine Scale(QPointer<SceneObject> target, QVector2D start, QVector2D end, float duration);
    // Up to `factor` times the resting scale in 0.1 s and back in 0.1 s.
    Routine Pulse(QPointer<SceneObject> target, float factor);
    // Down to 0.94 and back up to 1 in `duration`, half each way; the target rests at 1 from then on.
    Routine ButtonClickAnimation(QPointer<SceneObject> target, float duration);
    // Sideways about the resting position for 0.35 s.
    Routine Shake(QPointer<SceneObject> target);
    // Up to 1.06 times the resting scale in 0.08 s and back in 0.08 s: a bet area that a chip lands on.
    Routine LandingBounce(QPointer<SceneObject> target);

private:
    struct Rest {
        QVector2D scale;
        QPointF position;
        int scaleRuns = 0;
        int positionRuns = 0;
    };
    using Rests = std::unordered_map<const SceneObject*, Rest>;
    class ScaleLease;
    class PositionLease;

    Routine ScaleSteps(QPointer<SceneObject> target, QVector2D start, QVector2D end, float duration);

    // Shared with the leases inside running routines, which may be destroyed after the table.
    std::shared_ptr<Rests> rests;
};
