import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.DragonTiger

SceneObject {
    fill: true
    DragonTigerGameManager {}
}
