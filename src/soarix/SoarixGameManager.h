#pragma once

#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "soarix/SoarixAxes.h"
#include "soarix/SoarixBetSection.h"
#include "soarix/SoarixChipStrip.h"
#include "soarix/SoarixFeedback.h"
#include "soarix/SoarixHeartbeat.h"
#include "soarix/SoarixPlane.h"
#include "soarix/SoarixResultStrip.h"
#include "soarix/SoarixRound.h"
#include "soarix/SoarixScene.h"
#include "soarix/SoarixTableChrome.h"

class SoarixAPIService;
class SoarixSocketManager;

// The crash game's table. The server runs every round and tells it over the socket; the player bets during
// the countdown with one big button, which cashes the bet out while the plane flies. Each part of the table
// owns its state and its scene references, set from the scene as `round.countdownText: countdown`; this
// controller fixes the order of their steps.
class SoarixGameManager : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_GROUP(SoarixRound, round)
    SCENE_GROUP(SoarixBetSection, bet)
    SCENE_GROUP(SoarixChipStrip, chips)
    SCENE_GROUP(SoarixHeartbeat, heartbeat)
    SCENE_GROUP(SoarixAxes, axes)
    SCENE_GROUP(SoarixPlane, plane)
    SCENE_GROUP(SoarixResultStrip, history)
    SCENE_GROUP(SoarixTableChrome, chrome)
    SCENE_GROUP(SoarixFeedback, feedback)

public:
    using RoundState = SoarixRound::State;

    explicit SoarixGameManager(QObject* parent = nullptr);

    SoarixAPIService* Service();  // none outside a running app

    // Leaves for the lobby, once: the series, the round and the socket end first.
    void OpenLobby();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void AfterFrame() override;
    void OnPause(bool paused) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine StartGame();

    // The round events go to the round, and each button to the part whose state it changes.
    void RegisterSoarixSocket();
    void UnregisterSoarixSocket();
    void ListenToRound(bool listen);
    void DisconnectSoarixSocket();
    void ListenToButtons(bool listen);

    QPointer<SoarixSocketManager> soarixSocket;
    QPointer<SoarixAPIService> soarixAPIService;
};
