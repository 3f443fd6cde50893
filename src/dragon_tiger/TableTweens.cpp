/*
 * Runs the scale and position tweens one step a frame as routines. Each tween holds a lease as a
 * local, and the leases on one target share a counted entry in `rests`. Because the lease lives in
 * the routine, its destructor also runs when the routine is destroyed half-way, and the last one
 * puts the target back at rest. Scale and position are counted apart, so a shake and a pulse can
 * overlap on one target.
 */
#include "dragon_tiger/TableTweens.h"

#include "engine/Engine.h"

#include <cmath>
#include <optional>

namespace {

float FrameTime() { return Engine::Current()->UnscaledDeltaTime(); }

}  // namespace

// Holds a target's resting scale while a tween runs on it; the last lease to go writes the rest back.
class TableTweens::ScaleLease {
public:
    ScaleLease(std::shared_ptr<Rests> rests, const QPointer<SceneObject>& target, std::optional<QVector2D> rest = {})
        : rests(std::move(rests)), target(target), key(target.data()) {
        Rest& entry = (*this->rests)[key];
        // Only the first lease reads the target. If a pulse has brought it from 1 to 1.1, a second
        // pulse still finds a resting scale of 1.
        if (entry.scaleRuns++ == 0)
            entry.scale = target->Scale();
        // A given rest replaces the stored one even while other leases are held, so the last to go
        // writes this value.
        if (rest)
            entry.scale = *rest;
    }
    ~ScaleLease() {
        const auto found = rests->find(key);
        if (found == rests->end() || --found->second.scaleRuns > 0)
            return;
        if (target)
            target->SetScale(found->second.scale);
        // A position lease may still need this entry; it is erased only when neither count is
        // left.
        if (found->second.positionRuns <= 0)
            rests->erase(found);
    }
    // A copy would count down a second time for a single count up, and end the rest too early.
    ScaleLease(const ScaleLease&) = delete;
    ScaleLease& operator=(const ScaleLease&) = delete;

    QVector2D Resting() const { return rests->at(key).scale; }

private:
    std::shared_ptr<Rests> rests;
    QPointer<SceneObject> target;
    // Serves only as the map key. `target` turns null when the object is destroyed, but the entry
    // must still be found and released.
    const SceneObject* key;
};

// Does for the anchored position what ScaleLease does for the scale, in the same entry but with
// its own count.
class TableTweens::PositionLease {
public:
    PositionLease(std::shared_ptr<Rests> rests, const QPointer<SceneObject>& target)
        : rests(std::move(rests)), target(target), key(target.data()) {
        Rest& entry = (*this->rests)[key];
        if (entry.positionRuns++ == 0)
            entry.position = target->AnchoredPosition();
    }
    ~PositionLease() {
        const auto found = rests->find(key);
        if (found == rests->end() || --found->second.positionRuns > 0)
            return;
        if (target)
            target->SetAnchoredPosition(found->second.position);
        if (found->second.scaleRuns <= 0)
            rests->erase(found);
    }
    PositionLease(const PositionLease&) = delete;
    PositionLease& operator=(const PositionLease&) = delete;

    QPointF Resting() const { return rests->at(key).position; }

private:
    std::shared_ptr<Rests> rests;
    QPointer<SceneObject> target;
    const SceneObject* key;
};

TableTweens::TableTweens() : rests(std::make_shared<Rests>()) {}

Routine TableTweens::ScaleSteps(QPointer<SceneObject> target, QVector2D start, QVector2D end, float duration) {
    for (float elapsed = 0; target;) {
        // Tested before the division, so a duration of 0 sets `end` at once. With 0.1 s and frames
        // of 0.04 s the fractions are 0.4, 0.8 and 1, and the next pass writes the exact end and
        // returns.
        if (elapsed >= duration) {
            target->SetScale(end);
            co_return;
        }
        elapsed += FrameTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        target->SetScale(start + (end - start) * t);
        co_await NextFrame();
    }
}

Routine TableTweens::Scale(QPointer<SceneObject> target, QVector2D start, QVector2D end, float duration) {
    if (!target)
        co_return;
    // The lease rests at `end`, so a tween stopped half-way finishes there and does not fall back
    // to where it began.
    const ScaleLease lease(rests, target, end);
    co_await ScaleSteps(target, start, end, duration);
}

Routine TableTweens::Pulse(QPointer<SceneObject> target, float factor) {
    if (!target)
        co_return;
    const ScaleLease lease(rests, target);
    const QVector2D rest = lease.Resting();
    const QVector2D peak = rest * factor;
    // Starts from the present scale, not from rest, so a pulse that begins during another does not
    // jump.
    co_await ScaleSteps(target, target->Scale(), peak, 0.1f);
    co_await ScaleSteps(target, peak, rest, 0.1f);
}

Routine TableTweens::ButtonClickAnimation(QPointer<SceneObject> target, float duration) {
    if (!target)
        co_return;
    const QVector2D rest(1, 1);
    // Rest is fixed at 1 whatever the scale was, so a click during a pulse cannot take the
    // enlarged size as its rest.
    const ScaleLease lease(rests, target, rest);
    const QVector2D pressed = rest * 0.94f;
    const float half = duration / 2;
    co_await ScaleSteps(target, target->Scale(), pressed, half);
    co_await ScaleSteps(target, pressed, rest, half);
}

Routine TableTweens::LandingBounce(QPointer<SceneObject> target) {
    if (!target)
        co_return;
    const ScaleLease lease(rests, target);
    const QVector2D rest = lease.Resting();
    const QVector2D peak = rest * 1.06f;
    co_await ScaleSteps(target, target->Scale(), peak, 0.08f);
    co_await ScaleSteps(target, peak, rest, 0.08f);
}

Routine TableTweens::Shake(QPointer<SceneObject> target) {
    if (!target)
        co_return;
    const PositionLease lease(rests, target);
    const QPointF rest = lease.Resting();
    for (float elapsed = 0; target && elapsed < 0.35f;) {
        elapsed += FrameTime();
        // One swing takes about 0.11 s (2π / 55), so some three fit into the run, each reaching 8
        // units to either side. The height is held at rest.
        target->SetAnchoredPosition({rest.x() + 8 * std::sin(55 * elapsed), rest.y()});
        co_await NextFrame();
    }
    // The sine is not at zero when time runs out: at 0.35 s it leaves the target about 3 units
    // off.
    if (target)
        target->SetAnchoredPosition(rest);
}
