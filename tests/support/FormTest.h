#pragma once

#include "support/FakeDevice.h"
#include "support/SceneTest.h"

#include "base/Json.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Label.h"

#include <map>

// The app's forms on their real scenes, against a stub of the game server: each endpoint below /api/v1/
// answers what the test has set for it (200 with {"success":true} when nothing is set), and every request is
// kept. The phone is a fake one, whose keyboard the test opens and closes.
class FormTest : public SceneTest {
protected:
    FormTest() {
        Device::SetCurrent(&phone);
        UseScene("Splash", "Signin");
        server.SetHandler([this](const ReceivedRequest& request, QTcpSocket& socket) {
            const QByteArray path = request.path.mid(QByteArray("/api/v1/").size());
            const qsizetype query = path.indexOf('?');
            const auto found = answers.find(query < 0 ? path : path.left(query));
            if (found == answers.end())
                return TestServer::Answer(socket, 200, R"({"success":true})");
            TestServer::Answer(socket, found->second.first, found->second.second);
        });
    }
    ~FormTest() override {
        engine.reset();
        Device::SetCurrent(device.get());
    }

    // The first scene of the app, which holds the REST client and the audio service.
    void Boot() { Load("Splash"); }

    void Answer(const QByteArray& endpoint, const QByteArray& body, int status = 200) {
        answers[endpoint] = {status, body};
    }

    // The requests that reached an endpoint, in order.
    std::vector<ReceivedRequest> Sent(const QByteArray& endpoint) const {
        std::vector<ReceivedRequest> found;
        for (const auto& request : server.requests) {
            if (request.path.mid(QByteArray("/api/v1/").size()).startsWith(endpoint))
                found.push_back(request);
        }
        return found;
    }
    Json::Value SentJson(const QByteArray& endpoint, std::size_t index = 0) const {
        const auto sent = Sent(endpoint);
        return index < sent.size() ? Json::Parse(sent[index].body).value : Json::Value();
    }
    // Waits until `count` requests of the endpoint have reached the server and the REST client has handled
    // every answer it was given, then lets three frames show it.
    bool AwaitAnswer(const QByteArray& endpoint, std::size_t count = 1) {
        if (!StepUntil([&] { return Sent(endpoint).size() >= count && Unanswered() == 0; }))
            return false;
        Step(1.0 / 60, 3);
        return true;
    }

    // Types into an input as the player would, one edit for the whole text.
    static void Type(InputField* input, const QString& text) {
        input->ReportFocus(true);
        input->ReportEdit(text);
    }
    static QString TextOf(const Label* label) { return label ? label->Text() : QStringLiteral("<no label>"); }

    bool LoggedAnywhere(const QString& secret) const { return log.Count(secret) > 0; }

    FakeDevice phone;
    std::map<QByteArray, std::pair<int, QByteArray>> answers;
};
