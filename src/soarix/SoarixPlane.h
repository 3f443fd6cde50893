#pragma once

#include "engine/Routine.h"
#include "engine/SceneProperty.h"
#include "ui/Picture.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QUrl>
#include <QVector2D>
#include <QVector3D>

class Component;
class SoarixGraphGraphic;

// The plane that rides the curve's tip, the waiting plane that floats beside its turning arrows while
// betting is open, and the blast at the crash.
class SoarixPlane : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(SceneObject, planeContainer)
    SCENE_REF(SceneObject, planeGlowImage)
    SCENE_REF(SceneObject, waitingPlaneContainer)
    SCENE_REF(SceneObject, waitingPlaneImage)
    SCENE_REF(SceneObject, rotationArrowsImage)
    SCENE_REF(SceneObject, blastContainer)
    SCENE_REF(Picture, blastImage)
    Q_PROPERTY(QList<QUrl> blastFrames MEMBER blastFrames)
    SCENE_VALUE(qreal, planeFollowSpeed, 12)          // 1/s
    SCENE_VALUE(qreal, planeRotationSpeed, 8)         // 1/s
    SCENE_VALUE(qreal, planeFloatingAmount, 2.5)      // canvas units
    SCENE_VALUE(qreal, planeFloatingSpeed, 4)         // rad/s
    SCENE_VALUE(qreal, planeRotationMultiplier, 0.5)  // of the curve's heading
    SCENE_VALUE(qreal, maximumPlaneRotation, 2)       // degrees
    SCENE_VALUE(QPointF, planePositionOffset, QPointF(-6, 22))
    SCENE_VALUE(qreal, rotationArrowSpeed, 120)  // degrees/s; 1.8 times that while preparing
    SCENE_VALUE(qreal, rotationArrowStartAngle, 0)
    SCENE_VALUE(qreal, waitingPlaneFloatSpeed, 3.5)  // rad/s
    SCENE_VALUE(qreal, waitingPlaneMoveX, 7)
    SCENE_VALUE(qreal, waitingPlaneMoveY, 5)
    SCENE_VALUE(qreal, waitingPlaneRockSpeed, 4)   // rad/s
    SCENE_VALUE(qreal, waitingPlaneRockAmount, 5)  // degrees
    SCENE_VALUE(qreal, waitingPlanePulseSpeed, 3)  // rad/s
    SCENE_VALUE(qreal, waitingPlanePulseAmount, 0.035)
    SCENE_VALUE(qreal, blastFrameDelay, 0.05)  // s of real time a frame

public:
    QList<QUrl> blastFrames;

    bool planePositionInitialized = false;
    QPointF planeStartPosition;
    QVector3D planeStartRotation;
    QPointF waitingPlaneStartPosition;
    QVector3D waitingPlaneStartRotation;
    QVector2D waitingPlaneStartScale{1, 1};
    QVector3D rotationArrowInitialRotation;
    double waitingPlaneAnimationTime = 0;  // s, unscaled
    RoutineHandle blastRoutine;

    void CaptureStartPoses();
    void UpdateWaitingAnimation(float unscaledDeltaTime, bool preparing);
    // time: scaled seconds since start; deltaTime: the scaled frame.
    void UpdatePlanePosition(const SoarixGraphGraphic& graph, double time, float deltaTime);
    void ResetWaitingPlaneAnimation();
    void ResetRotationArrows();
    void ShowWaitingPlane(bool shown);
    // At take-off: on the tip, upright, drawn above the chart.
    void PlaceOnTip(const SoarixGraphGraphic* graph);
    // At a new round: back where the scene put it, hidden.
    void ResetPlane();
    // At the crash: the blast's frames where the plane was.
    void PlayBlastAtPlane(Component& owner);
    Routine PlayBlast();
    bool CanBlast() const { return blastContainer && blastImage && !blastFrames.isEmpty(); }
};
