/*
 * Shows a start-up wait as a filling bar, then picks the next scene from the stored login flag.
 * OnStart launches the fill as a routine, which advances once per frame and opens the scene as its
 * last step.
 */
#include "signin/SplashManager.h"

#include "base/Easing.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "platform/PreferenceStore.h"

#include <QCoreApplication>

void SplashManager::OnStart() {
    if (versionText)
        versionText->SetText(QStringLiteral("Version ") + QCoreApplication::applicationVersion());
    if (progressBar)
        progressBar->SetValue(0);
    progressRoutine.Start(this, FillProgress());
}

Routine SplashManager::FillProgress() {
    // The timer is tested before the frame's time is added, so the scene changes one frame after it is full.
    float timer = 0;
    while (timer < splashTime) {
        timer += DeltaTime();
        if (progressBar)
            progressBar->SetValue(splashTime > 0 ? Clamp01(timer / splashTime) : 1);
        co_await NextFrame();
    }
    // A splashTime of zero or less skips the loop, so the bar is still filled here before the
    // scene opens.
    if (progressBar)
        progressBar->SetValue(1);
    OpenNextScene();
}

void SplashManager::OpenNextScene() {
    // A flag that was never stored counts as 0 and leads to the welcome scene.
    if (PreferenceStore::GetInt(QStringLiteral("IS_LOGGED_IN"), 0) == 1) {
        Log::Info(QStringLiteral("SESSION FOUND -> OPEN DASHBOARD"));
        Engine::Current()->LoadScene(dashboardScene);
    } else {
        Log::Info(QStringLiteral("NO SESSION -> OPEN WELCOME"));
        Engine::Current()->LoadScene(welcomeScene);
    }
}
