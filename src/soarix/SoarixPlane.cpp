/*
 * Animates the waiting plane, the flying plane and the blast. CaptureStartPoses has to run before
 * anything moves, because the waiting animation and the resets work from the poses it stores. In a
 * flight PlaceOnTip sets the plane on the curve, UpdatePlanePosition lets it follow frame by
 * frame, and PlayBlastAtPlane takes over at its last position. ResetPlane then hides the plane for
 * the next round.
 */
#include "soarix/SoarixPlane.h"

#include "base/Log.h"
#include "soarix/SoarixGraphGraphic.h"
#include "soarix/SoarixScene.h"

#include <algorithm>
#include <cmath>

namespace {
// Turns an angle towards another the short way round, by a share of the difference.
double TurnTowards(double from, double to, double share) {
    // The remainder lies between -180 and 180: from 350 to 10 it is 20, not -340, so the turn
    // passes through 360.
    const double difference = std::remainder(to - from, 360.0);
    return from + difference * share;
}
}  // namespace

// Called after an animation step, this would store a displaced pose as the resting one.
void SoarixPlane::CaptureStartPoses() {
    if (planeContainer) {
        planeStartPosition = planeContainer->AnchoredPosition();
        planeStartRotation = planeContainer->Rotation();
    }
    if (rotationArrowsImage)
        rotationArrowInitialRotation = rotationArrowsImage->Rotation();
    if (waitingPlaneImage) {
        waitingPlaneStartPosition = waitingPlaneImage->AnchoredPosition();
        waitingPlaneStartRotation = waitingPlaneImage->Rotation();
        waitingPlaneStartScale = waitingPlaneImage->Scale();
    }
}

void SoarixPlane::UpdateWaitingAnimation(float unscaledDeltaTime, bool preparing) {
    const double t = waitingPlaneAnimationTime += unscaledDeltaTime;
    if (rotationArrowsImage) {
        // With the default speed the arrows turn 120 degrees a second, and 216 while preparing.
        const double speed = rotationArrowSpeed * (preparing ? 1.8 : 1.0);
        QVector3D rotation = rotationArrowsImage->Rotation();
        rotation.setZ(float(std::fmod(rotation.z() + speed * unscaledDeltaTime, 360.0)));
        rotationArrowsImage->SetRotation(rotation);
    }
    if (waitingPlaneImage) {
        // The offsets are added to the stored start pose, not to the current one, so the motion
        // cannot drift. The factor 1.15 keeps the vertical swing out of step with the horizontal
        // one.
        waitingPlaneImage->SetAnchoredPosition(
            waitingPlaneStartPosition + QPointF(std::sin(t * waitingPlaneFloatSpeed) * waitingPlaneMoveX,
                                                std::cos(t * waitingPlaneFloatSpeed * 1.15) * waitingPlaneMoveY));
        QVector3D rotation = waitingPlaneStartRotation;
        rotation.setZ(rotation.z() + float(waitingPlaneRockAmount * std::sin(t * waitingPlaneRockSpeed)));
        waitingPlaneImage->SetRotation(rotation);
        // With the default amount the size swings between 0.965 and 1.035 of the start scale.
        waitingPlaneImage->SetScale(waitingPlaneStartScale *
                                    float(1 + waitingPlanePulseAmount * std::sin(t * waitingPlanePulseSpeed)));
    }
}

void SoarixPlane::UpdatePlanePosition(const SoarixGraphGraphic& graph, double time, float deltaTime) {
    if (!planeContainer)
        return;
    QPointF target = graph.GetPlaneWorldPosition();
    if (SceneObject* parent = planeContainer->Parent()) {
        const QPointF local =
            planePositionOffset + QPointF(0, planeFloatingAmount * std::sin(time * planeFloatingSpeed));
        // Taking the difference of two converted points cancels the parent's position and leaves
        // only the offset as the parent scales and turns it.
        target += parent->LocalToWorld(local) - parent->LocalToWorld({0, 0});
    }
    // The first placement jumps to the target; easing from wherever the plane stood before would
    // show it flying in.
    if (!planePositionInitialized) {
        planeContainer->SetWorldPosition(target);
        planePositionInitialized = true;
    } else {
        // The exponential makes the easing independent of the frame rate: at speed 12 a frame of
        // 1/60 s covers 1 - exp(-0.2), about 18% of the gap.
        const double share = std::clamp(1 - std::exp(-planeFollowSpeed * deltaTime), 0.0, 1.0);
        const QPointF now = planeContainer->WorldPosition();
        planeContainer->SetWorldPosition(now + (target - now) * share);
    }
    // With the defaults a heading of 30 degrees gives 15 and is held at 2; a downward heading
    // gives 0.
    const double tilt =
        std::clamp(graph.GetPlaneRotation() * planeRotationMultiplier, 0.0, double(maximumPlaneRotation));
    QVector3D rotation = planeContainer->Rotation();
    const double turn = std::clamp(1 - std::exp(-planeRotationSpeed * deltaTime), 0.0, 1.0);
    rotation.setZ(float(TurnTowards(rotation.z(), tilt, turn)));
    planeContainer->SetRotation(rotation);
}

void SoarixPlane::ResetWaitingPlaneAnimation() {
    waitingPlaneAnimationTime = 0;
    if (waitingPlaneImage) {
        waitingPlaneImage->SetAnchoredPosition(waitingPlaneStartPosition);
        waitingPlaneImage->SetRotation(waitingPlaneStartRotation);
        waitingPlaneImage->SetScale(waitingPlaneStartScale);
    }
    // Uses the configured start angle, while ResetRotationArrows goes back to the rotation
    // captured from the scene.
    if (rotationArrowsImage)
        rotationArrowsImage->SetRotation({0, 0, float(rotationArrowStartAngle)});
}

void SoarixPlane::ResetRotationArrows() {
    if (rotationArrowsImage)
        rotationArrowsImage->SetRotation(rotationArrowInitialRotation);
}

void SoarixPlane::ShowWaitingPlane(bool shown) {
    SetObjectActive(waitingPlaneContainer, shown);
    SetObjectActive(waitingPlaneImage, shown);
    SetObjectActive(rotationArrowsImage, shown);
}

void SoarixPlane::PlaceOnTip(const SoarixGraphGraphic* graph) {
    planePositionInitialized = false;
    if (planeContainer) {
        SetObjectActive(planeContainer, true);
        planeContainer->SetAsLastSibling();
        if (graph)
            planeContainer->SetWorldPosition(graph->GetPlaneWorldPosition());
        planeContainer->SetRotation({});
        // The plane already stands on the tip, so the next UpdatePlanePosition eases on from here.
        // Without a graph it eases from where it was.
        planePositionInitialized = true;
    }
    SetObjectActive(planeGlowImage, true);
}

void SoarixPlane::ResetPlane() {
    if (planeContainer) {
        planeContainer->SetAnchoredPosition(planeStartPosition);
        planeContainer->SetRotation(planeStartRotation);
        SetObjectActive(planeContainer, false);
    }
    planePositionInitialized = false;
    SetObjectActive(planeGlowImage, false);
}

Routine SoarixPlane::PlayBlast() {
    // Frames and delay are copied, so a change to the properties during a wait does not disturb
    // the running blast. The picture is checked again on every turn, as it may go in between.
    const QList<QUrl> frames = blastFrames;
    const double delay = blastFrameDelay;
    for (const QUrl& frame : frames) {
        if (!blastImage)
            break;
        blastImage->SetSprite(frame);
        co_await WaitSeconds(delay, TimeBase::Unscaled);
    }
    if (blastImage)
        blastImage->SetSprite({});
    SetObjectActive(blastContainer, false);
}

// The routine runs on `owner`, since this class is no Component itself. The position is read here,
// so the caller may hide the plane straight afterwards.
void SoarixPlane::PlayBlastAtPlane(Component& owner) {
    if (!CanBlast())
        return Log::Warning(QStringLiteral("SOARIX BLAST -> References missing."));
    if (!planeContainer)
        return;
    SceneObject* blast = blastContainer;
    blast->SetWorldPosition(planeContainer->WorldPosition());
    blast->SetAsLastSibling();
    blast->SetRotation({});
    blast->SetScale(1);
    SetObjectActive(blast, true);
    blastRoutine.Start(&owner, PlayBlast());
}
