/*
 * Drives the API client against a test server whose handlers are lambdas in the same process, and
 * checks what goes out, which callback comes back and what a refusal does to the session. The
 * fixture's handler takes the wanted status from the path, so a test picks its answer by the
 * endpoint it asks for; tests that need held, cut or unanswered requests install a handler of
 * their own. After sending, a test steps frames until the reply is filled, then looks at the
 * reply, the recorded requests, the stored preferences or the log. A 400 or 401 empties the
 * preferences and leads to the Welcome scene, while other failures leave the session alone.
 */
#include "CommonTest.h"

#include "common/ApiEndpoints.h"

#include <optional>

namespace {

// Starts with `done` false, and has to be set back to that before it is used for a second request.
struct Reply {
    bool done = false;
    bool succeeded = false;
    QString text;
};

class ApiClientTest : public CommonTest {
protected:
    ApiClientTest() {
        server.SetHandler([](const ReceivedRequest& request, QTcpSocket& socket) {
            // "/api/v1/404" leaves "404" and answers with that status. A path that is no number,
            // such as "echo" or "auth/send-otp", gives 0 and is answered with 200. The bodies of
            // 401 and 500 stay empty so that the client has to supply its own message.
            const QByteArray path = request.path.mid(QByteArray("/api/v1/").size());
            const int status = path.toInt();
            if (status == 0)
                TestServer::Answer(socket, 200, "echo");
            else if (status == 204)
                TestServer::Answer(socket, 204, {});
            else
                TestServer::Answer(socket, status, status == 401 || status == 500 ? QByteArray() : "said " + path);
        });
        Boot();
    }

    // Callbacks that fill `reply`, bound to `owner`.
    std::pair<ApiCallback, ApiErrorCallback> Into(Reply& reply) {
        // Holds `reply` by reference, so the Reply must outlive the request. A second callback for
        // the same request finds `done` already set and fails the test.
        const auto done = [&reply](bool succeeded, const QString& text) {
            EXPECT_FALSE(reply.done) << "one callback per request";
            reply = {true, succeeded, text};
        };
        return {[done](const QString& body) { done(true, body); },
                [done](const ApiError& error) { done(false, error.message); }};
    }
    // Makes the asynchronous call look synchronous by stepping frames until one of the two
    // callbacks has run. It stops as soon as the reply is in, which lets a caller check the state
    // before the next frame.
    Reply Get(const QString& endpoint, bool requireToken = false) {
        Reply reply;
        auto [onSuccess, onError] = Into(reply);
        client->Get(endpoint, &owner, onSuccess, onError, requireToken);
        EXPECT_TRUE(StepUntil([&] { return reply.done; })) << endpoint.toStdString();
        return reply;
    }
    // Writes the preferences directly rather than through the client. MUSIC_ENABLED has nothing to
    // do with the session; it is there to show that a sign-out empties the whole store.
    void SignIn() {
        PreferenceStore::SetString("AUTH_TOKEN", "tok-5be1d0");
        PreferenceStore::SetInt("IS_LOGGED_IN", 1);
        PreferenceStore::SetInt("MUSIC_ENABLED", 1);
    }

    // Requests are bound to this object's lifetime, so it is a member and lasts for the whole
    // test.
    QObject owner;
};

// The join leaves one slash between base and endpoint but takes at most one off the endpoint:
// "//auth" keeps its second slash and gives "v1//auth". An address with its own scheme, in
// capitals or not, replaces the base, and a blank endpoint gives the base itself.
TEST_F(ApiClientTest, JoinsEndpointsToTheBaseUrl) {
    const struct {
        const char* base;
        const char* endpoint;
        const char* url;
    } cases[] = {
        {"https://h.in/api/v1", "/auth/profile", "https://h.in/api/v1/auth/profile"},
        {"https://h.in/api/v1/", "/auth/profile", "https://h.in/api/v1/auth/profile"},
        {"https://h.in/api/v1/", "auth/profile", "https://h.in/api/v1/auth/profile"},
        {"https://h.in/api/v1/", "//auth", "https://h.in/api/v1//auth"},
        {"https://h.in/api/v1/", "bet/history?page=2", "https://h.in/api/v1/bet/history?page=2"},
        {"https://h.in/api/v1/", "https://cdn.h.in/x.png", "https://cdn.h.in/x.png"},
        {"https://h.in/api/v1/", "HTTP://127.0.0.1/y", "HTTP://127.0.0.1/y"},
        {"https://h.in/api/v1/", "", "https://h.in/api/v1/"},
        {"https://h.in/api/v1/", "   ", "https://h.in/api/v1/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApiClient::JoinUrl(c.base, c.endpoint), c.url) << c.base << " + " << c.endpoint;

    EXPECT_EQ(client->baseUrl, server.Origin() + "/api/v1/") << "the client takes the configured base at creation";
    // With a blank base, BuildUrl falls back to the configured address.
    client->baseUrl = "  ";
    EXPECT_EQ(client->BuildUrl(ApiEndpoints::GetProfile), server.Origin() + "/api/v1/auth/profile");
}

TEST_F(ApiClientTest, RoutesEveryAnswerAndSignsOutOn400And401) {
    // A full address, so it passes through the join unchanged and the request never reaches the
    // test server.
    const QString refused = RefusedUrl("/x").toString();

    // The 400 row keeps the server's text and still signs out, while the empty 401 and 500 get
    // fixed messages. Losing the connection must not sign the player out.
    const struct {
        QString endpoint;
        bool succeeded;
        QString text;
        bool signsOut;
    } cases[] = {
        {"/200", true, "said 200", false},
        {"204", true, "", false},
        {"404", false, "said 404", false},
        {"500", false, "Server error. Code: 500", false},
        {"400", false, "said 400", true},
        {"401", false, "User not found. Please login again.", true},
        {refused, false, "Please check your internet connection.", false},
        {"401", false, "User not found. Please login again.", true},  // signed in again, signed out again
    };
    for (const auto& c : cases) {
        const std::string row = c.endpoint.toStdString();
        // Needed for each row, since a row that signs out leaves the store empty. The log is
        // cleared as well, so that the count of one below belongs to this row alone.
        SignIn();
        log.clear();
        const Reply reply = Get(c.endpoint);
        EXPECT_EQ(reply.succeeded, c.succeeded) << row;
        EXPECT_EQ(reply.text, c.text) << row;
        EXPECT_EQ(PreferenceStore::GetInt("IS_LOGGED_IN"), c.signsOut ? 0 : 1) << row;
        EXPECT_EQ(PreferenceStore::HasKey("AUTH_TOKEN"), !c.signsOut) << row;
        EXPECT_EQ(PreferenceStore::HasKey("MUSIC_ENABLED"), !c.signsOut) << row << ": every entry goes";
        if (!c.signsOut)
            continue;
        EXPECT_EQ(Logged("Local user/session data cleared."), 1) << row;
        EXPECT_NE(engine->ActiveSceneName(), "Welcome") << row << ": the welcome scene waits one frame";
        Step();
        EXPECT_EQ(engine->ActiveSceneName(), "Welcome") << row;
        // The redirect has to be over before the next row signs in, because the repeated 401
        // expects a complete sign-out of its own.
        EXPECT_TRUE(StepUntil([&] { return !client->IsRedirectingToWelcome(); })) << row;
        EXPECT_EQ(ApiClient::Instance(), client) << "the client outlives the scene change";
        // Leaves Welcome again; otherwise the next check that the scene is not yet Welcome would
        // fail.
        Load("Boot");
    }
}

TEST_F(ApiClientTest, TwoRefusalsTogetherSignOutOnce) {
    // The server answers both at once, and no frame runs until both answers are in.
    std::vector<std::pair<QPointer<QTcpSocket>, int>> held;
    server.SetHandler([&](const ReceivedRequest& request, QTcpSocket& socket) {
        held.emplace_back(&socket, request.path.endsWith("401") ? 401 : 400);
        // The first request is only parked. The second one releases both answers, whichever of the
        // two arrives first.
        if (held.size() < 2)
            return;
        for (const auto& [waiting, status] : held)
            TestServer::Answer(*waiting, status, status == 401 ? QByteArray() : "said 400");
    });
    SignIn();
    Reply first;
    Reply second;
    auto [firstSuccess, firstError] = Into(first);
    auto [secondSuccess, secondError] = Into(second);
    client->Get("401", &owner, firstSuccess, firstError, true);
    client->PostJson("400", nlohmann::ordered_json::object(), &owner, secondSuccess, secondError, true);
    // Waits without stepping frames, so that both refusals are pending when the single Step below
    // handles them.
    ASSERT_TRUE(WaitUntil([&] { return held.size() == 2 && AllAnswered(); }));
    Step();
    ASSERT_TRUE(first.done && second.done);
    EXPECT_EQ(first.text, "User not found. Please login again.");
    EXPECT_EQ(second.text, "said 400");
    EXPECT_TRUE(StepUntil([&] { return engine->ActiveSceneName() == "Welcome" && !client->IsRedirectingToWelcome(); }));
    // Both callers got their own error, yet the session was cleared once.
    EXPECT_EQ(Logged("Local user/session data cleared."), 1);
}

TEST_F(ApiClientTest, SendsTheTokenAndBodiesAsAsked) {
    // A missing token does not stop the request: it goes out without the header and only a log
    // line tells of it.
    const Reply anonymous = Get("echo", true);
    EXPECT_TRUE(anonymous.succeeded);
    EXPECT_EQ(Logged("API requires token but token is empty."), 1);
    EXPECT_FALSE(server.requests.back().headers.contains("authorization"));

    // A blank token is turned down and not stored, so HasToken stays false.
    client->SaveToken("   ");
    EXPECT_EQ(Logged("Token is empty."), 1);
    EXPECT_FALSE(client->HasToken());
    client->SaveToken("tok-5be1d0");
    Get("echo", true);
    EXPECT_EQ(server.requests.back().Header("authorization"), "Bearer tok-5be1d0");
    Get("echo", false);
    EXPECT_FALSE(server.requests.back().headers.contains("authorization"));

    Reply ignored;
    auto [onSuccess, onError] = Into(ignored);
    const auto post = [&](auto&& send) {
        // Without this reset the wait below would end at once on the previous answer, and the next
        // callback would count as a second one. The request is returned as a copy, so it stays
        // valid when later requests are recorded.
        ignored = {};
        send();
        EXPECT_TRUE(StepUntil([&] { return ignored.done; }));
        return server.requests.back();
    };
    const ReceivedRequest empty =
        post([&] { client->PostJson("echo", nlohmann::ordered_json::object(), &owner, onSuccess, onError, false); });
    EXPECT_EQ(empty.body, "{}");
    EXPECT_EQ(empty.Header("content-type"), "application/json");
    EXPECT_EQ(empty.Header("accept"), "application/json");
    EXPECT_EQ(post([&] { client->PostRawJson("echo", " ", &owner, onSuccess, onError, false); }).body, "{}");
    // An ordered_json writes its keys in the order they were added, so the body can be compared as
    // one string.
    const nlohmann::ordered_json otp = {{"mobile", "9876543210"}, {"type", "LOGIN"}};
    EXPECT_EQ(post([&] { client->PostJson(ApiEndpoints::SendOTP, otp, &owner, onSuccess, onError, false); }).body,
              R"({"mobile":"9876543210","type":"LOGIN"})");
    EXPECT_EQ(server.requests.back().path, "/api/v1/auth/send-otp");

    // The null note must still be sent as a part with an empty value: in the check below, two line
    // ends close the part's headers and the third follows the empty value directly.
    const std::vector<std::pair<QString, QString>> fields = {{"name", "Asha"}, {"note", QString()}};
    const std::vector<ApiFileData> noBytes = {{"avatar", "me.png", "image/png", {}}};
    const ReceivedRequest textOnly =
        post([&] { client->UploadMultipart("echo", fields, noBytes, &owner, onSuccess, onError, true); });
    EXPECT_TRUE(textOnly.Header("content-type").startsWith("multipart/form-data; boundary="));
    EXPECT_EQ(textOnly.Header("authorization"), "Bearer tok-5be1d0");
    EXPECT_TRUE(textOnly.body.contains("name=\"name\"\r\n\r\nAsha\r\n"));
    EXPECT_TRUE(textOnly.body.contains("name=\"note\"\r\n\r\n\r\n"));
    EXPECT_FALSE(textOnly.body.contains("filename")) << "a file without bytes is left out";
    const std::vector<ApiFileData> picture = {{"avatar", "me.png", "image/png", "PNGDATA"}};
    const ReceivedRequest withFile =
        post([&] { client->UploadMultipart("echo", fields, picture, &owner, onSuccess, onError, true); });
    EXPECT_TRUE(
        withFile.body.contains("name=\"avatar\"; filename=\"me.png\"\r\nContent-Type: image/png\r\n\r\nPNGDATA\r\n"));
    // Text fields come before files in the body.
    EXPECT_LT(withFile.body.indexOf("name=\"note\""), withFile.body.indexOf("name=\"avatar\""));
}

TEST_F(ApiClientTest, TheLogGetsNoBodyHeaderOrToken) {
    client->SaveToken("tok-secret-77");
    // Both answers carry the secret text, so the success path and the 422 path are each checked
    // for leaks.
    server.SetHandler([](const ReceivedRequest& request, QTcpSocket& socket) {
        TestServer::Answer(socket, request.path.endsWith("/fail") ? 422 : 200, "answer-secret-9");
    });
    Reply reply;
    auto [onSuccess, onError] = Into(reply);
    client->PostRawJson("auth/verify-otp", R"({"otp":"otp-448812"})", &owner, onSuccess, onError, true);
    ASSERT_TRUE(StepUntil([&] { return reply.done; }));
    reply = {};
    client->PostRawJson("auth/fail", R"({"password":"pw-31337"})", &owner, onSuccess, onError, true);
    ASSERT_TRUE(StepUntil([&] { return reply.done; }));
    EXPECT_EQ(reply.text, "answer-secret-9") << "the player sees the server's message";
    // These two lines show that the log was recording, without which the zero counts below would
    // prove nothing.
    EXPECT_EQ(Logged("POST API: " + server.Origin() + "/api/v1/auth/verify-otp"), 1);
    EXPECT_EQ(Logged("API Response Code: 422"), 1);
    for (const char* secret : {"tok-secret-77", "otp-448812", "pw-31337", "answer-secret-9", "Bearer"})
        EXPECT_EQ(Logged(QString::fromLatin1(secret)), 0) << secret << " reached the log";
}

// Nobody waits for the answer of a controller that is gone: no callback comes, and the connection is closed
// at once rather than held until the time-out.
TEST_F(ApiClientTest, ARequestOfAControllerThatIsGoneEndsUnansweredAndClosesItsConnection) {
    bool closed = false;
    server.SetHandler([&](const ReceivedRequest&, QTcpSocket& socket) {
        QObject::connect(&socket, &QTcpSocket::disconnected, [&] { closed = true; });
    });  // read, never answered
    const LongRequests longer;
    client->timeoutSeconds = LongRequests::Seconds;  // only the controller's end may free the connection
    auto* controller = new QObject;
    bool called = false;
    client->Get(
        "auth/profile", controller, [&](const QString&) { called = true; }, [&](const ApiError&) { called = true; },
        false);
    // The request must have reached the server before the controller goes, or there would be no
    // open connection to see closed.
    ASSERT_TRUE(StepUntil([&] { return !server.requests.empty(); }));
    delete controller;
    EXPECT_TRUE(StepUntil([&] { return closed; })) << "the request still holds its connection";
    // Gives a late callback a few more frames in which to show itself.
    Step(1.0 / 60, 3);
    EXPECT_FALSE(called);
}

// Whether the server may have acted on a request that failed: only when it went out whole and no refusal came.
TEST_F(ApiClientTest, AnErrorSaysWhetherTheServerMayHaveActed) {
    // "cut" promises 90 bytes and sends 33, so a status of 200 must still end as an error. "reset"
    // sends nothing at all.
    server.SetHandler([](const ReceivedRequest& request, QTcpSocket& socket) {
        const QByteArray path = request.path.mid(QByteArray("/api/v1/").size());
        if (path == "cut")
            socket.write("HTTP/1.1 200 OK\r\nContent-Length: 90\r\n\r\n{\"success\":true,\"message\":\"Withdr");
        else if (path != "reset")
            return TestServer::Answer(socket, path.toInt(), "said " + path);
        // abort() throws away what is still buffered, so the cut answer has to be flushed first.
        socket.flush();
        socket.abort();
    });
    const QString refused = RefusedUrl("/x").toString();

    // The reset and the refused connection give the same message but differ in mayHaveActed, so a
    // caller cannot tell them apart by the text. A 4xx counts as a refusal, a 5xx does not.
    const struct {
        QString endpoint;
        QString message;
        bool mayHaveActed;
    } cases[] = {
        {"reset", "Please check your internet connection.", true},  // read, then the connection was reset
        {"cut", "Please check your internet connection.", true},    // an answer cut in its middle
        {"502", "said 502", true},
        {"500", "said 500", true},
        {"404", "said 404", false},
        {"422", "said 422", false},
        {refused, "Please check your internet connection.", false},
    };
    for (const auto& c : cases) {
        // Fresh for each row. The success callback does nothing, so a row that wrongly succeeds
        // fails at the wait below.
        std::optional<ApiError> error;
        client->PostJson(
            c.endpoint, nlohmann::ordered_json::object(), &owner, [](const QString&) {},
            [&](const ApiError& failed) { error = failed; }, false);
        ASSERT_TRUE(StepUntil([&] { return error.has_value(); })) << c.endpoint.toStdString();
        EXPECT_EQ(error->message, c.message) << c.endpoint.toStdString();
        EXPECT_EQ(error->mayHaveActed, c.mayHaveActed) << c.endpoint.toStdString();
    }
}

TEST_F(ApiClientTest, ASecondClientRemovesItsWholeObject) {
    AddScene("Lobby", R"(
import Zorvik.Engine
import Zorvik.Common
SceneObject {
    name: "Lobby"
    SceneObject { name: "Copy"; ApiClient {} SceneObject { name: "Child" } }
})");
    SceneObject* lobby = Load("Lobby");
    ASSERT_EQ(engine->ActiveSceneName(), "Lobby");
    // A QPointer turns null when its object is destroyed, which is how the removal is seen. The
    // copy is still there right after loading and goes with the next frame.
    QPointer<SceneObject> copy = lobby->Find("Copy");
    ASSERT_TRUE(copy);
    Step();
    EXPECT_FALSE(copy) << "the copy's object went, children and all";
    EXPECT_EQ(ApiClient::Instance(), client);
    EXPECT_TRUE(Get("echo").succeeded) << "the first client still serves";
}

TEST_F(ApiClientTest, ASignOutFromATableSilencesItsMusic) {
    SignIn();
    audio->SetMusicEnabled(true);
    audio->PlayDragonTigerBackgroundMusic();
    AudioSource* music = audio->musicAudioSource;
    // The music must really be playing here, or the silence checked after the sign-out would mean
    // nothing.
    ASSERT_TRUE(music && music->IsPlaying());
    EXPECT_EQ(Get("401").text, "User not found. Please login again.");
    EXPECT_FALSE(music->IsPlaying());
    // The clip is taken off the source as well, not merely stopped.
    EXPECT_EQ(music->Clip(), nullptr);
}

}  // namespace
