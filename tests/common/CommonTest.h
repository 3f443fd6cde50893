#pragma once

#include "platform/TestServer.h"
#include "platform/Wav.h"
#include "support/QuickTest.h"

#include "base/Log.h"
#include "common/ApiClient.h"
#include "common/ApiConfig.h"
#include "common/GameAudioManager.h"
#include "platform/PreferenceStore.h"

// The first scene of the app with its two services, a welcome scene, a store on real files and a server
// on loopback that the REST base URL points at.
class CommonTest : public QuickTest {
protected:
    CommonTest() {
        Log::SetSink([this](Log::Level, const QString& line) { log << line; });
        PreferenceStore::Open(directory.filePath("data"), QByteArray(32, 'k'));
        ApiConfig::PointAt(QUrl(server.Origin()));
        for (const char* clip : {"dragon", "soarix", "chip", "win"})
            WriteWav(directory.filePath(QString::fromLatin1(clip) + ".wav"), 100);
        AddScene("Boot", QStringLiteral(R"(
import Zorvik.Engine
import Zorvik.Platform
import Zorvik.Common
SceneObject {
    name: "Boot"
    SceneObject { name: "Api"; ApiClient {} }
    SceneObject {
        name: "Audio"
        GameAudioManager {
            musicAudioSource: music; sfxAudioSource: effects
            backgroundMusic: AudioClip { source: "%1/dragon.wav" }
            soarixBackgroundMusic: AudioClip { source: "%1/soarix.wav" }
            chipSelectSound: AudioClip { source: "%1/chip.wav" }
            winSound: AudioClip { source: "%1/win.wav" }
        }
        AudioSource { id: music }
        AudioSource { id: effects }
    }
})")
                             .arg(QUrl::fromLocalFile(directory.path()).toString())
                             .toUtf8());
        AddScene("Welcome", "import Zorvik.Engine\nSceneObject { name: \"WelcomeRoot\" }");
    }
    ~CommonTest() override {
        engine.reset();
        Log::SetSink({});
        PreferenceStore::Close();
    }

    void Boot() {
        Load("Boot");
        client = ApiClient::Instance();
        audio = GameAudioManager::Instance();
    }

    // Steps frames, with the event loop running between them, until `done` holds.
    bool StepUntil(const std::function<bool()>& done, int ms = 5000) {
        return WaitUntil(
            [&] {
                Step();
                return done();
            },
            ms);
    }

    int Logged(const QString& words) const {
        return int(std::count_if(log.begin(), log.end(), [&](const QString& line) { return line.contains(words); }));
    }

    TestServer server;
    QStringList log;
    ApiClient* client = nullptr;
    GameAudioManager* audio = nullptr;
};
