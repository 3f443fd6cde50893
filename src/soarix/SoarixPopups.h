#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/SceneProperty.h"
#include "ui/FadeGroup.h"
#include "ui/Label.h"

// Stand-ins for the shared message box and rules sheet until those reach this branch: the same calls, no more.

// Shows one message over the table and hides it after a few seconds of real time.
class SoarixMessageBox : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(Label, messageText)
    SCENE_VALUE(double, hideAfterSeconds, 3)  // s of real time

public:
    using Component::Component;

    void Show(const QString& message);
    void Hide();
    QString Shown() const { return shown ? (messageText ? messageText->Text() : QString()) : QString(); }

protected:
    void OnCreate() override;

private:
    Routine HideLater();
    FadeGroup* Fade();

    RoutineHandle hideRoutine;
    bool shown = false;
};

// The game's rules sheet.
class SoarixRulesSheet : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(SceneObject, rulesPanel)
    SCENE_REF(Label, titleText)

public:
    enum class GameType { DragonTiger = 0, Soarix = 1 };
    Q_ENUM(GameType)

    using Component::Component;

    void Open(GameType game);
    void Close();
    bool IsOpen() const { return rulesPanel && rulesPanel->ActiveInHierarchy(); }

protected:
    void OnCreate() override;
};

using CommonErrorPopup = SoarixMessageBox;
using CommonRulesPopup = SoarixRulesSheet;
