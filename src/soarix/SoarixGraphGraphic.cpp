/*
 * Turns the flight's time and multiplier into a triangle mesh for Qt's scene graph. SetFlightData
 * stores the tip and asks for a repaint, upon which updatePaintNode has BuildCurveNode fill the
 * mesh. The visible window takes a separate path: SetVisibleRange sets only a target, which
 * Advance approaches on each frame. Mesh and plane position both use Soarix::CurvePoint, which
 * keeps the plane on the end of the line.
 */
#include "soarix/SoarixGraphGraphic.h"

#include "soarix/SoarixRules.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <cmath>

namespace {

// A colour as the scene graph's vertices take it: premultiplied bytes, with an extra share of opacity.
struct Shade {
    uchar r, g, b, a;
};
// For example, colour 255, 74, 20 at opacity 0.45 becomes 115, 33, 9 with alpha 115.
Shade Premultiplied(const QColor& colour, double opacity = 1) {
    const double alpha = std::clamp(colour.alphaF() * opacity, 0.0, 1.0);
    auto channel = [alpha](double value) { return uchar(std::lround(std::clamp(value, 0.0, 1.0) * alpha * 255)); };
    return {channel(colour.redF()), channel(colour.greenF()), channel(colour.blueF()), uchar(std::lround(alpha * 255))};
}

}  // namespace

SoarixGraphGraphic::SoarixGraphGraphic(QQuickItem* parent) : SceneObject(parent) {
    // Without this flag Qt never calls updatePaintNode.
    setFlag(ItemHasContents);
    SetFill(true);
    new SoarixGraphMotion(this);
}

void SoarixGraphMotion::OnFrame() {
    if (auto* graph = qobject_cast<SoarixGraphGraphic*>(Object()))
        graph->Advance(DeltaTime());
}

void SoarixGraphGraphic::SetFlightData(double seconds, double multiplier) {
    // Clamping lets NaN through, so finiteness is tested first. Infinity therefore falls back to
    // the start value, not to the maximum.
    currentTime = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, Soarix::MaxFlightSeconds);
    currentMultiplier = std::clamp(std::isfinite(multiplier) ? multiplier : 1.0, 1.0, Soarix::MaxMultiplier);
    emit flightChanged();
    update();
}

void SoarixGraphGraphic::SetVisibleRange(double minTime, double maxTime, double minMultiplier, double maxMultiplier) {
    targetMinTime = std::max(minTime, 0.0);
    // A reversed range is opened to a sliver: 5 to 3 becomes 5 to 5.01.
    targetMaxTime = maxTime < targetMinTime ? targetMinTime + 0.01 : maxTime;
    targetMinMultiplier = std::max(minMultiplier, 1.0);
    targetMaxMultiplier = maxMultiplier < targetMinMultiplier ? targetMinMultiplier + 0.01 : maxMultiplier;
}

void SoarixGraphGraphic::ResetGraph() {
    currentTime = 0;
    currentMultiplier = 1;
    // Visible and target values are set together, so the window jumps back and doesn't glide. A
    // time of zero also makes the segment count 0, which removes the curve at the next repaint.
    visibleMinTime = targetMinTime = 0;
    visibleMaxTime = targetMaxTime = 10;
    visibleMinMultiplier = targetMinMultiplier = 1;
    visibleMaxMultiplier = targetMaxMultiplier = 1.8;
    emit flightChanged();
    update();
}

void SoarixGraphGraphic::Advance(float scaledDeltaTime) {
    // The curve is drawn from the tip alone, so a moving window redraws nothing.
    const double share = std::clamp(1 - std::exp(-viewportSmoothSpeed * scaledDeltaTime), 0.0, 1.0);
    // The exponential share makes the motion independent of the frame rate. At speed 7 and 1/60 s
    // it is about 0.11, so an edge at 10 heading for 20 moves to about 11.1.
    visibleMinTime += (targetMinTime - visibleMinTime) * share;
    visibleMaxTime += (targetMaxTime - visibleMaxTime) * share;
    visibleMinMultiplier += (targetMinMultiplier - visibleMinMultiplier) * share;
    visibleMaxMultiplier += (targetMaxMultiplier - visibleMaxMultiplier) * share;
}

QRectF SoarixGraphGraphic::PlotRect() const {
    const QSizeF size = RectSize();
    // The pivot is the origin: a pivot of 0.5, 0.5 in an 800 by 400 rectangle puts the corner at
    // -400, -200.
    return {-Pivot().x() * size.width(), -Pivot().y() * size.height(), size.width(), size.height()};
}

QPointF SoarixGraphGraphic::GetPlaneWorldPosition() const {
    // The tip is passed both as the tip and as the point sought, which gives the curve's end.
    return LocalToWorld(Soarix::CurvePoint(PlotRect(), currentTime, currentMultiplier, currentTime, currentMultiplier));
}

double SoarixGraphGraphic::GetPlaneRotation() const {
    return Soarix::PlaneHeading(PlotRect(), currentTime, currentMultiplier);
}

int SoarixGraphGraphic::SegmentCount() const {
    if (width() <= 0 || height() <= 0 || currentTime <= 0.001)
        return 0;
    return Soarix::CurveSegments(currentTime);
}

QSGNode* SoarixGraphGraphic::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    QSGGeometryNode* node = static_cast<QSGGeometryNode*>(old);
    if (SegmentCount() == 0) {
        // Qt leaves the old node to this function, so it is deleted before null is returned.
        delete node;
        return nullptr;
    }
    return BuildCurveNode(node);
}

QSGGeometryNode* SoarixGraphGraphic::BuildCurveNode(QSGGeometryNode* node) const {
    const int segments = SegmentCount();
    if (segments == 0)
        return node;
    // Per point: the fill's top and bottom, then six rows across the line: glow, edge, core, core, edge, glow.
    constexpr int FillRows = 2, LineRows = 6, Rows = FillRows + LineRows;
    // Each segment has one fill quad and five line bands, at six indices a quad. Ten segments make
    // 11 points, 88 vertices and 360 indices.
    const int points = segments + 1;
    const int vertexCount = points * Rows;
    const int indexCount = segments * 6 * (1 + (LineRows - 1));

    if (!node) {
        node = new QSGGeometryNode;
        // Indices of 16 bits reach 65536 vertices, so at eight per point the curve may have at
        // most 8191 segments.
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), vertexCount, indexCount,
                                         QSGGeometry::UnsignedShortType);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
        node->setMaterial(new QSGVertexColorMaterial);
        // The node owns both, so deleting it frees the geometry and the material too.
        node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    } else {
        // The old contents don't survive this, so every vertex and index is written again below.
        node->geometry()->allocate(vertexCount, indexCount);
    }

    // The curve in item pixels, y up from the bottom-left corner; flipped to Qt's y down when written.
    const double h = height();
    const QRectF plot(0, 0, width(), h);
    std::vector<QPointF> curve(points);
    for (int i = 0; i < points; ++i) {
        // The shares run from 0 to 1 inclusive: four segments over 10 s give points at 0, 2.5, 5,
        // 7.5 and 10 s, the last being the tip.
        const double share = double(i) / segments;
        curve[i] = Soarix::CurvePoint(plot, currentTime, currentMultiplier, share * currentTime,
                                      Soarix::CurveMultiplierAt(currentMultiplier, share));
    }

    const Shade top = Premultiplied(topFillColor), bottom = Premultiplied(bottomFillColor);
    const Shade core = Premultiplied(lineColor), edge = Premultiplied(lineColor, 0.45), clear{0, 0, 0, 0};
    const double half = lineThickness / 2;
    // With thickness 5 and glow 9 the rows lie at 11.5, 3.5, 2, -2, -3.5 and -11.5. Colours blend
    // between rows, so the solid core is 4 wide and fades out on both sides.
    const double offsets[LineRows] = {half + glowWidth, half + 1,  half - 0.5,
                                      -half + 0.5,      -half - 1, -half - glowWidth};
    const Shade shades[LineRows] = {clear, edge, core, core, edge, clear};

    QSGGeometry::ColoredPoint2D* vertex = node->geometry()->vertexDataAsColoredPoint2D();
    auto put = [&](double x, double y, const Shade& shade) {
        (vertex++)->set(float(x), float(h - y), shade.r, shade.g, shade.b, shade.a);
    };
    for (int i = 0; i < points; ++i) {
        const QPointF& at = curve[i];
        // The direction is taken across both neighbours, which smooths the bends. The two end
        // points use their single neighbour.
        const QPointF direction = curve[std::min(i + 1, points - 1)] - curve[std::max(i - 1, 0)];
        const double length = std::hypot(direction.x(), direction.y());
        // The direction turned a quarter left: 3, 4 gives -0.8, 0.6. Points that coincide get an
        // upright normal, which avoids dividing by zero.
        const QPointF normal = length > 1e-6 ? QPointF(-direction.y(), direction.x()) / length : QPointF(0, 1);
        // This order, top, bottom, then the six rows, is what the index arithmetic below counts
        // on.
        put(at.x(), at.y(), top);
        put(at.x(), plot.y(), bottom);
        for (int row = 0; row < LineRows; ++row)
            put(at.x() + normal.x() * offsets[row], at.y() + normal.y() * offsets[row], shades[row]);
    }

    // The fill first, then the line's bands, so that the line lies on top.
    quint16* index = node->geometry()->indexDataAsUShort();
    auto quad = [&](int a, int b, int c, int d) {
        // Two triangles that share the diagonal from a to c.
        for (int corner : {a, b, c, a, c, d})
            *index++ = quint16(corner);
    };
    for (int i = 0; i < segments; ++i) {
        const int here = i * Rows, next = (i + 1) * Rows;
        // The first segment uses vertices 0, 8, 9 and 1.
        quad(here, next, next + 1, here + 1);
    }
    for (int band = 0; band < LineRows - 1; ++band) {
        for (int i = 0; i < segments; ++i) {
            // For the core, band 2, the first segment uses vertices 4, 12, 13 and 5.
            const int here = i * Rows + FillRows + band, next = (i + 1) * Rows + FillRows + band;
            quad(here, next, next + 1, here + 1);
        }
    }
    // Tells the renderer that the geometry has changed; a reused node would otherwise keep its old
    // picture.
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}
