#pragma once

#include "base/Log.h"

#include <QObject>
#include <QPointer>

#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

// A multicast event whose subscribers add and remove themselves by identity: the same object and member
// function, or the same object and key. Raising walks a snapshot, so a subscriber may add or remove any
// subscriber, itself included, and a subscriber whose object is gone is skipped.
template <class... Args>
class Event {
public:
    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        Add(owner, KeyOf(method), [owner, method](Args... args) { (owner->*method)(args...); });
    }
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        Remove(owner, KeyOf(method));
    }

    // A subscription under a key of the caller's choosing; adding the same owner and key again replaces it.
    void Add(QObject* owner, std::size_t key, std::function<void(Args...)> handler) {
        Remove(owner, key);
        subscribers.push_back(std::make_shared<Slot>(Slot{owner, owner, key, std::move(handler), true}));
    }
    void Remove(const QObject* owner, std::size_t key) {
        for (auto it = subscribers.begin(); it != subscribers.end(); ++it) {
            if ((*it)->ownerAddress == owner && (*it)->key == key) {
                (*it)->live = false;
                subscribers.erase(it);
                return;
            }
        }
    }
    void RemoveAll(const QObject* owner) {
        std::erase_if(subscribers, [owner](const auto& slot) {
            if (slot->ownerAddress != owner)
                return false;
            slot->live = false;
            return true;
        });
    }

    bool HasSubscribers() const { return !subscribers.empty(); }
    std::size_t Count() const { return subscribers.size(); }

    void Raise(Args... args) const {
        RaiseReporting([](const QString& failure) { Log::Error(QStringLiteral("Event handler failed: ") + failure); },
                       args...);
    }
    // As Raise, with `failed` told what a subscriber threw, for a caller that logs it in words of its own.
    void RaiseReporting(const std::function<void(const QString&)>& failed, Args... args) const {
        const auto snapshot = subscribers;
        for (const auto& slot : snapshot) {
            if (!slot->live || !slot->owner)
                continue;
            try {
                slot->handler(args...);
            } catch (const std::exception& failure) {
                failed(QString::fromUtf8(failure.what()));
            } catch (...) {
                failed(QStringLiteral("an unknown failure"));
            }
        }
    }

private:
    struct Slot {
        QPointer<QObject> owner;
        const QObject* ownerAddress;
        std::size_t key;
        std::function<void(Args...)> handler;
        bool live;
    };

    template <class M>
    static std::size_t KeyOf(M method) {
        std::size_t key = 0;
        unsigned char bytes[sizeof(M)];
        std::memcpy(bytes, &method, sizeof(M));
        for (unsigned char byte : bytes)
            key = key * 131 + byte;
        return key;
    }

    std::vector<std::shared_ptr<Slot>> subscribers;
};
