#pragma once

#include "platform/TestServer.h"
#include "support/LogRecord.h"
#include "support/QuickTest.h"

#include "base/Log.h"
#include "common/ApiClient.h"
#include "common/ApiConfig.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/PreferenceStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <memory>

// While it lives, a request may wait up to ten minutes: longer than any test waits, so that in a test of what
// ends a request nothing but the cause under test can end it (a client's own time-out is set with its setting).
class LongRequests {
public:
    static constexpr int Seconds = 600;
    LongRequests() { HttpRequest::SetLongestTimeoutMs(Seconds * 1000); }
    ~LongRequests() { HttpRequest::SetLongestTimeoutMs(previous); }
    LongRequests(const LongRequests&) = delete;
    LongRequests& operator=(const LongRequests&) = delete;

private:
    int previous = HttpRequest::LongestTimeoutMs();
};

// The app's own scenes on a real store and device, with the REST base pointed at a server on loopback.
// The scenes a test leaves the app for are plain stand-ins, so that each test sees its own scene alone.
class SceneTest : public QuickTest {
protected:
    SceneTest() {
        Log::SetSink([this](Log::Level, const QString& line) { log << line; });
        device = Device::ForThisPlatform(directory.filePath("device"));
        Device::SetCurrent(device.get());
        PreferenceStore::Open(*device);
        ApiConfig::PointAt(QUrl(server.Origin()));
    }
    ~SceneTest() override {
        engine.reset();
        Log::SetSink({});
        PreferenceStore::Close();
        Device::SetCurrent(nullptr);
    }

    void UseScene(const QString& name, const QString& module) {
        engine->RegisterScene(name, QUrl(QStringLiteral("qrc:/Zorvik/%1/%2.qml").arg(module, name)));
    }
    void StandIn(const QString& name) {
        AddScene(name, QStringLiteral("import Zorvik.Engine\nSceneObject { name: \"%1Root\" }").arg(name).toUtf8());
    }

    // Frames of no time, with the event loop running between them, until `done` holds: what a test waits for on
    // a socket comes whenever the machine gets to it, so the scene's clock stands still meanwhile (a countdown
    // would run out on a busy machine). The ceiling is wall time and only fails a build that never answers.
    bool StepUntil(const std::function<bool()>& done, int ms = 60000) {
        return WaitUntil(
            [&] {
                engine->Step(0);
                return done();
            },
            ms);
    }

    // Every request the app has made has ended: whatever it sent has reached the server, and the answers are in.
    static bool AllAnswered() { return HttpTransfer::Running() == 0; }

    // Requests that the REST client has sent and not yet handled the answer of, as its log tells.
    int Unanswered() const {
        return Logged(QStringLiteral(" API: ") + server.Origin()) - Logged(QStringLiteral("API Response Code: "));
    }

    // A real press and release through the window, a frame apart; the press is reported to the engine as the
    // app's window reports it.
    void Tap(SceneObject* target) {
        ASSERT_TRUE(target);
        const QPoint at = target->WindowRect().center().toPoint();
        engine->ReportPointerPress(at);
        QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
        Step();
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at);
        Step();
    }

    int Logged(const QString& words) const { return log.Count(words); }

    template <class T>
    T* Find() const {
        return engine->FindFirst<T>();
    }

    // Answers every request of `path` with the JSON text, status 200.
    void Serve(const QByteArray& path, const QByteArray& json) {
        server.SetHandler([path, json](const ReceivedRequest& request, QTcpSocket& socket) {
            TestServer::Answer(socket, request.path.startsWith(path) ? 200 : 404, json,
                               "Content-Type: application/json\r\n");
        });
    }

    TestServer server;
    LogRecord log;
    std::unique_ptr<Device> device;
};
