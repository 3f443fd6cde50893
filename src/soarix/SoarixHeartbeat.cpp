#include "soarix/SoarixHeartbeat.h"

#include "base/Log.h"
#include "soarix/SoarixAPIService.h"

#include <QPointer>

void SoarixHeartbeat::Start(Component& owner, const bool* autoMode, ServiceLookup service) {
    if (!*autoMode || !autoBetHeartbeatEnabled || heartbeatRoutine.Running())
        return;
    Log::Info(QStringLiteral("SOARIX AUTO BET HEARTBEAT STARTED"));
    heartbeatRoutine.Start(&owner, Beat(autoMode, std::move(service)));
}

void SoarixHeartbeat::Stop() {
    const bool running = heartbeatRoutine.Running();
    heartbeatRoutine.Stop();
    heartbeatRoutine.Clear();
    autoBetHeartbeatRequestRunning = false;
    if (running)
        Log::Info(QStringLiteral("SOARIX AUTO BET HEARTBEAT STOPPED"));
}

Routine SoarixHeartbeat::Beat(const bool* autoMode, ServiceLookup service) {
    while (*autoMode && autoBetHeartbeatEnabled) {
        if (!autoBetHeartbeatRequestRunning) {
            if (SoarixAPIService* api = service())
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
    autoBetHeartbeatRequestRunning = true;
    QPointer<SoarixHeartbeat> self(this);
    service->SendAutoBetHeartbeat([self](bool success, const Json::Value* body) {
        if (!self)
            return;
        self->autoBetHeartbeatRequestRunning = false;
        const QString reply =
            body ? QString::fromStdString(body->dump(-1, ' ', false, Json::Value::error_handler_t::replace))
                 : QStringLiteral("NULL RESPONSE");
        if (success)
            Log::Info(QStringLiteral("SOARIX HEARTBEAT: ") + reply);
        else
            Log::Warning(QStringLiteral("SOARIX HEARTBEAT FAILED: ") + reply);
    });
}
