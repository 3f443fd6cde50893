#pragma once

#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/Label.h"
#include "ui/Picture.h"

#include <QUrl>

// A result chip of the table's strip: the result code, its picture and the "NEW" badge.
class HistoryResultItem : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(Label, winnerText)
    SCENE_REF(Picture, resultImage)
    SCENE_REF(Picture, newTag)
    SCENE_VALUE(QUrl, dragonSprite, {})
    SCENE_VALUE(QUrl, tigerSprite, {})
    SCENE_VALUE(QUrl, tieSprite, {})

public:
    // "D", "T" or "Tie" (any result a reader accepts); anything else shows "-" and no picture.
    void Setup(const QString& result);
    void SetResultImage(const QUrl& sprite);
    void SetNewTag(bool show);

protected:
    void OnCreate() override;
};
