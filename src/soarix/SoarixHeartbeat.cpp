/*
 * Sends a heartbeat request at a steady unscaled interval while an AUTO series is on. BeginSeries
 * and EndSeries change the series flag, whereas starting and stopping touch only the routine, so
 * the table can interrupt the beat and resume it.
 */
#include "soarix/SoarixHeartbeat.h"

#include "base/Log.h"
#include "soarix/SoarixAPIService.h"
#include "soarix/SoarixGameManager.h"
#include "soarix/SoarixRules.h"

#include <QPointer>

void SoarixHeartbeat::StartAutoBetHeartbeat() {
    if (!table->chips.isAutoMode || !autoBetHeartbeatEnabled || heartbeatRoutine.Running())
        return;
    Log::Info(QStringLiteral("SOARIX AUTO BET HEARTBEAT STARTED"));
    Start(heartbeatRoutine, Beat());
}

void SoarixHeartbeat::StopAutoBetHeartbeat() {
    const bool running = heartbeatRoutine.Running();
    heartbeatRoutine.Stop();
    heartbeatRoutine.Clear();
    // A reply still outstanding must not hold back the first beat after a restart.
    autoBetHeartbeatRequestRunning = false;
    if (running)
        Log::Info(QStringLiteral("SOARIX AUTO BET HEARTBEAT STOPPED"));
}

void SoarixHeartbeat::BeginSeries() {
    autoBetHeartbeatEnabled = true;
    StartAutoBetHeartbeat();
}

void SoarixHeartbeat::EndSeries() {
    autoBetHeartbeatEnabled = false;
    StopAutoBetHeartbeat();
}

Routine SoarixHeartbeat::Beat() {
    while (table->chips.isAutoMode && autoBetHeartbeatEnabled) {
        // The first beat goes out at once. While a request is unanswered, later beats are skipped,
        // not queued.
        if (!autoBetHeartbeatRequestRunning) {
            if (SoarixAPIService* api = table->Service())
                Send(api);
            else
                Log::Warning(QStringLiteral("SOARIX HEARTBEAT: API service not found."));
        }
        const double interval = autoBetHeartbeatInterval;
        co_await WaitSeconds(interval, TimeBase::Unscaled);
    }
    heartbeatRoutine.Clear();
}

void SoarixHeartbeat::Send(SoarixAPIService* service) {
    // Set before the call, so that a reply arriving during the call itself still leaves the flag
    // cleared.
    autoBetHeartbeatRequestRunning = true;
    service->SendAutoBetHeartbeat(this, [this](bool success, const Json::Value* body) {
        autoBetHeartbeatRequestRunning = false;
        const QString reply = body ? Soarix::Dump(*body) : QStringLiteral("NULL RESPONSE");
        if (success)
            Log::Info(QStringLiteral("SOARIX HEARTBEAT: ") + reply);
        else
            Log::Warning(QStringLiteral("SOARIX HEARTBEAT FAILED: ") + reply);
    });
}
