#pragma once

#include "engine/Routine.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>

class SoarixGameManager;

// One part of the Soarix table: it owns its state, its scene references and its own steps, set from the scene
// as a group of the table's controller (`round.countdownText: countdown`), and reaches the other parts through
// the controller. Its routines run on the controller, so that they end with the table.
class SoarixPart : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    void Bind(SoarixGameManager* owner) { table = owner; }

protected:
    // Starts a routine held in `handle`, stopping the one it held first.
    void Start(RoutineHandle& handle, Routine routine);

    SoarixGameManager* table = nullptr;
};
