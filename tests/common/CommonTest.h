#pragma once

#include "platform/Wav.h"
#include "support/SceneTest.h"

#include "base/Log.h"
#include "common/ApiClient.h"
#include "common/ApiConfig.h"
#include "common/GameAudioManager.h"
#include "platform/PreferenceStore.h"

// The first scene of the app with its two services, a welcome scene, a store on real files and a server
// on loopback that the REST base URL points at.
class CommonTest : public SceneTest {
protected:
    CommonTest() {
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
    void Boot() {
        Load("Boot");
        client = ApiClient::Instance();
        audio = GameAudioManager::Instance();
    }

    ApiClient* client = nullptr;
    GameAudioManager* audio = nullptr;
};
