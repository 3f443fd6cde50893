#pragma once

#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"

#include <QRectF>

#include <vector>

// The header of a kit panel: its title bar and its close button. While another shown panel is drawn over this
// one, this one's title bar and close button fade out (they stay active), so that a popup over a popup shows one
// title and one close button, the front ones. The scene's message popup keeps clear of the headers that no panel
// covers, and a panel lifted above the on-screen keyboard keeps its header on the screen where it can.
class PanelHeader : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(SceneObject, titleBar)
    SCENE_REF(Button, closeButton)

public:
    // The headers of the panels shown now, in every loaded scene.
    static std::vector<PanelHeader*> Shown();
    // The title bar and the close button together, those of them that are active, in window pixels; empty when
    // neither is.
    QRectF WindowRect() const;
    // Another shown panel is drawn over this one.
    bool Covered() const;

protected:
    void OnEnable() override;
    void AfterFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowParts(bool shown);
};
