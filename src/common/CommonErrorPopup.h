#pragma once

#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/FadeGroup.h"
#include "ui/Label.h"

// The scene's message box for errors and notices: shows one text on top of its siblings and hides itself
// after a few seconds of real time. Its object stays active; its fade group shows and hides it.
class CommonErrorPopup : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(Label, messageText)
    SCENE_VALUE(float, hideAfterSeconds, 3.0f)  // seconds, real time
    SCENE_REF(FadeGroup, fadeGroup)

public:
    Q_INVOKABLE void Show(const QString& message);
    Q_INVOKABLE void Hide();
    bool IsShown() const;

protected:
    void OnCreate() override;

private:
    bool ResolveReferences();
    Routine HideLater();

    RoutineHandle hideRoutine;
};
