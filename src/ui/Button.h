#pragma once

#include "base/Event.h"
#include "engine/SceneObject.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

// A pressable object. Its look comes from its children; it only reports presses and clicks.
//
//     button->AddListener(this, &WelcomeManager::PlayAsGuest);     // once, however often it is called
//     button->RemoveListener(this, &WelcomeManager::PlayAsGuest);
class Button : public SceneObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ButtonBase)
    Q_PROPERTY(bool interactable READ Interactable WRITE SetInteractable NOTIFY interactableChanged)
    Q_PROPERTY(bool down READ Down NOTIFY downChanged)

public:
    explicit Button(QQuickItem* parent = nullptr);

    bool Interactable() const { return interactable; }
    void SetInteractable(bool interactable);
    bool Down() const { return down; }
    // Its own flag and every fade group above it allow it.
    bool IsInteractable() const;

    template <class T>
    void AddListener(T* owner, void (T::*handler)()) {
        onClick.Add(owner, handler);
    }
    template <class T>
    void RemoveListener(T* owner, void (T::*handler)()) {
        onClick.Remove(owner, handler);
    }
    // A listener with arguments of its own, added and removed under a key.
    void AddListener(QObject* owner, std::size_t key, std::function<void()> handler) {
        onClick.Add(owner, key, std::move(handler));
    }
    void RemoveListener(QObject* owner, std::size_t key) { onClick.Remove(owner, key); }
    void RemoveAllListeners(QObject* owner) { onClick.RemoveAll(owner); }
    int ListenerCount() const { return int(onClick.Count()); }

    // Runs the listeners as a click would; does nothing while the button is not interactable.
    void Click();

    Event<> onPointerDown;
    Event<> onPointerUp;

    // Adds, or removes, one listener on each button of the list that is set:
    //
    //     Button::Listen(this, {{sendOtpButton, &LoginPanelManager::SendOtp}, ...}, true);
    template <class T>
    static void Listen(T* owner, std::initializer_list<std::pair<Button*, void (T::*)()>> bindings, bool listen) {
        for (const auto& [button, handler] : bindings) {
            if (button && listen)
                button->AddListener(owner, handler);
            else if (button)
                button->RemoveListener(owner, handler);
        }
    }

signals:
    void interactableChanged();
    void downChanged();
    void clicked();  // after the listeners, for scene glue such as a close button that hides its panel

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;

private:
    void Press();
    void Release(bool inside);
    void SetDown(bool down);

    Event<> onClick;
    bool interactable = true;
    bool down = false;
};

// Adds, or removes, one click handler a button, as a component does at its creation and its end; a button
// that the scene left unset is skipped.
//
//     BindClicks(this, bind, {{closeButton, &WalletPanelManager::CloseWalletPanel}, ...});
template <class T>
void BindClicks(T* owner, bool bind, std::initializer_list<std::pair<Button*, void (T::*)()>> bindings) {
    for (const auto& [button, handler] : bindings) {
        if (!button)
            continue;
        if (bind)
            button->AddListener(owner, handler);
        else
            button->RemoveListener(owner, handler);
    }
}
