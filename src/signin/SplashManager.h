#pragma once

#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/Label.h"
#include "ui/Slider.h"

// Fills the start-up bar, then opens the lobby or the welcome screen. It sends no request and checks no token.
class SplashManager : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(Label, versionText)
    SCENE_REF(Slider, progressBar)
    SCENE_VALUE(float, splashTime, 2.5f)  // seconds, scaled
    SCENE_VALUE(QString, welcomeScene, QStringLiteral("Welcome"))
    SCENE_VALUE(QString, dashboardScene, QStringLiteral("Dashboard"))

protected:
    void OnStart() override;

private:
    Routine FillProgress();
    void OpenNextScene();

    RoutineHandle progressRoutine;
};
