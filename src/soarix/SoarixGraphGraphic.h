#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"

#include <QColor>
#include <QRectF>

class QSGGeometryNode;

// The flight curve: a filled area under a glowing line from the chart's origin to the tip (seconds since
// take-off, current multiplier), drawn anew from the tip alone every frame. It stretches over its parent,
// which clips it, and gives the plane its anchor and heading. The visible window of the chart approaches its
// target smoothly; the axis labels read it.
class SoarixGraphGraphic : public SceneObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal graphHeightPadding MEMBER graphHeightPadding)
    Q_PROPERTY(qreal lineThickness MEMBER lineThickness)
    Q_PROPERTY(QColor lineColor MEMBER lineColor)
    Q_PROPERTY(QColor topFillColor MEMBER topFillColor)
    Q_PROPERTY(QColor bottomFillColor MEMBER bottomFillColor)
    Q_PROPERTY(qreal glowWidth MEMBER glowWidth)
    Q_PROPERTY(qreal viewportSmoothSpeed MEMBER viewportSmoothSpeed)
    Q_PROPERTY(qreal currentTime READ CurrentTime NOTIFY flightChanged)
    Q_PROPERTY(qreal currentMultiplier READ CurrentMultiplier NOTIFY flightChanged)

public:
    explicit SoarixGraphGraphic(QQuickItem* parent = nullptr);

    qreal graphHeightPadding = 0.88;  // share of the height that the multiplier labels span
    qreal lineThickness = 5;          // canvas units
    QColor lineColor{255, 74, 20};
    QColor topFillColor = QColor::fromRgbF(1, 0.15f, 0.02f, 0.25f);
    QColor bottomFillColor = QColor::fromRgbF(0.5f, 0.02f, 0, 0.02f);
    qreal glowWidth = 9;            // canvas units of soft light on each side of the line
    qreal viewportSmoothSpeed = 7;  // 1/s, scaled time

    void SetFlightData(double seconds, double multiplier);
    void SetVisibleRange(double minTime, double maxTime, double minMultiplier, double maxMultiplier);
    void ResetGraph();
    void ClearGraph() { ResetGraph(); }

    double CurrentTime() const { return currentTime; }
    double CurrentMultiplier() const { return currentMultiplier; }
    double VisibleMinTime() const { return visibleMinTime; }
    double VisibleMaxTime() const { return visibleMaxTime; }
    double VisibleMinMultiplier() const { return visibleMinMultiplier; }
    double VisibleMaxMultiplier() const { return visibleMaxMultiplier; }
    double GraphHeightPadding() const { return graphHeightPadding; }

    // The plot in local space: y up, from the pivot.
    QRectF PlotRect() const;
    QPointF GetPlaneWorldPosition() const;
    double GetPlaneRotation() const;  // degrees
    int SegmentCount() const;         // of the curve now drawn; 0 when nothing is

    // Once per frame: the window moves by its share of the way; the curve is drawn again.
    void Advance(float scaledDeltaTime);

    // The curve's mesh in the node, a new node when none is given; the scene graph asks for it while the main
    // thread waits, so its cost is part of the frame.
    QSGGeometryNode* BuildCurveNode(QSGGeometryNode* node) const;

signals:
    void flightChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    double currentTime = 0;
    double currentMultiplier = 1;
    double visibleMinTime = 0, visibleMaxTime = 10, visibleMinMultiplier = 1, visibleMaxMultiplier = 1.8;
    double targetMinTime = 0, targetMaxTime = 10, targetMinMultiplier = 1, targetMaxMultiplier = 1.8;
};

// Steps its graph once per frame in scaled time.
class SoarixGraphMotion : public Component {
    Q_OBJECT

public:
    using Component::Component;

protected:
    void OnFrame() override;
};
