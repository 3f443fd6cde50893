#pragma once

#include "engine/Component.h"

#include <QString>

// The tag on a chip that another player bet: who, how much and on which side, set once when the chip is made.
class DragonTigerRemoteChip : public Component {
    Q_OBJECT
    QML_ELEMENT

public:
    void Setup(const QString& userId, int amount, const QString& betOn) {
        this->userId = userId;
        this->amount = amount;
        this->betOn = betOn;
    }
    QString UserId() const { return userId; }
    int Amount() const { return amount; }
    QString BetOn() const { return betOn; }

private:
    QString userId;
    int amount = 0;
    QString betOn;
};
