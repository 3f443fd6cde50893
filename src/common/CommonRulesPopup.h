#pragma once

#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"
#include "ui/Label.h"

// The rules sheet of the two games, filled from the rules texts that the lobby stores.
class CommonRulesPopup : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(SceneObject, rulesPanel)
    SCENE_REF(Button, closeButton)
    SCENE_REF(Label, titleText)
    SCENE_REF(Label, rulesText)

public:
    enum class GameType { DragonTiger = 0, Soarix = 1 };
    Q_ENUM(GameType)

    Q_INVOKABLE void Open(GameType gameType);
    Q_INVOKABLE void Close();
    bool IsOpen() const { return rulesPanel && rulesPanel->ActiveInHierarchy(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
};
