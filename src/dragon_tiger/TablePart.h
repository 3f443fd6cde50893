#pragma once

#include "engine/Routine.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>
#include <QVector2D>

class SceneObject;

class DragonTigerGameManager;

// Waits `seconds` when there are any, else goes on at once, so that a step with an optional pause is awaited
// the same way whatever its length.
Routine PauseFor(double seconds, TimeBase base);
// A routine that ends at once, for a step that has nothing to wait for.
Routine NoSteps();

// The point at `s` (0 to 1) of the quadratic curve from `start` to `end` about `control`.
QPointF Bezier(QPointF start, QPointF control, QPointF end, float s);
// One frame of a chip going home after a win: shrunk from `startScale` towards `endScale` by `s`, and turned on
// by 720 degrees a second.
void SpinHomeward(SceneObject* chip, QVector2D startScale, float endScale, float s);

// One part of the Dragon Tiger table: it owns its state and its scene references, set from the scene as a group
// of the table's controller (`cards.dragonCard: dragonCard`). Its routines run on the controller, so that they
// end with the table.
class TablePart : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    void Bind(DragonTigerGameManager* owner) { table = owner; }

protected:
    // Starts a routine that nothing stops but its own end or the end of the table.
    void Spawn(Routine routine);
    // Starts a routine held in `handle`, stopping the one it held first.
    void Start(RoutineHandle& handle, Routine routine);

    DragonTigerGameManager* table = nullptr;
};
