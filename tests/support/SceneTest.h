#pragma once

#include "support/FakeDevice.h"

#include "common/CommonTest.h"

#include "base/Json.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Label.h"

#include <QResource>

#include <map>

// A feature's real scene against a stub of the game server: each endpoint below /api/v1/ answers what the
// test has set for it (200 with {"success":true} when nothing is set), and every request is kept.
class SceneTest : public CommonTest {
protected:
    SceneTest() {
        QResource::registerResource(QStringLiteral(ZORVIK_ASSETS_RCC));
        server.SetHandler([this](const ReceivedRequest& request, QTcpSocket& socket) {
            const QByteArray path = request.path.mid(QByteArray("/api/v1/").size());
            const QByteArray endpoint = path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?'));
            if (held.count(endpoint)) {
                waiting.push_back({endpoint, &socket});
                return;
            }
            const auto found = answers.find(endpoint);
            if (found == answers.end())
                return TestServer::Answer(socket, 200, R"({"success":true})");
            TestServer::Answer(socket, found->second.first, found->second.second);
        });
    }

    void Answer(const QByteArray& endpoint, const QByteArray& body, int status = 200) {
        answers[endpoint] = {status, body};
    }
    // Keeps the answers of an endpoint back until Release, so that a test can act while a request runs.
    void Hold(const QByteArray& endpoint) { held[endpoint] = true; }
    void Release(const QByteArray& endpoint) {
        held.erase(endpoint);
        for (auto& [name, socket] : waiting) {
            if (name != endpoint || !socket)
                continue;
            const auto found = answers.find(endpoint);
            if (found == answers.end())
                TestServer::Answer(*socket, 200, R"({"success":true})");
            else
                TestServer::Answer(*socket, found->second.first, found->second.second);
            socket = nullptr;
        }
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
    bool AwaitRequests(const QByteArray& endpoint, std::size_t count) {
        return StepUntil([&] { return Sent(endpoint).size() >= count; });
    }
    // Steps until the request's answer has arrived and been handled.
    bool AwaitAnswer(const QByteArray& endpoint, std::size_t count = 1) {
        if (!AwaitRequests(endpoint, count))
            return false;
        Pump(30);
        Step(1.0 / 60, 3);
        return true;
    }

    // Types into an input as the player would, one edit for the whole text.
    static void Type(InputField* input, const QString& text) {
        input->ReportFocus(true);
        input->ReportEdit(text);
    }
    static QString TextOf(const Label* label) { return label ? label->Text() : QStringLiteral("<no label>"); }

    template <class T>
    T* Find() const {
        return engine->FindFirst<T>();
    }

    bool LoggedAnywhere(const QString& secret) const {
        return std::any_of(log.begin(), log.end(), [&](const QString& line) { return line.contains(secret); });
    }

    FakeDevice device;
    std::map<QByteArray, std::pair<int, QByteArray>> answers;
    std::map<QByteArray, bool> held;
    std::vector<std::pair<QByteArray, QPointer<QTcpSocket>>> waiting;
};
