/*
 * Places and words the chart's two rows of labels for whatever window of time and multiplier the
 * graph is showing. InitializeAxisAnimation has to run first: it stores the time labels' scene
 * positions, gathers each row in order and appends one clone, without which the sliding updates
 * return early. From then on UpdateSmoothLabels works out each label afresh from its index and the
 * graph's visible minimum, so no error builds up between calls. While the window still starts at
 * zero, the time axis goes back to its stored scene layout instead.
 */
#include "soarix/SoarixAxes.h"

#include "base/NumberFormat.h"
#include "engine/Engine.h"
#include "soarix/SoarixRules.h"
#include "soarix/SoarixScene.h"
#include "ui/Kit.h"

#include <cmath>

namespace {
constexpr double YAxisStep = 0.2;
constexpr double XAxisStep = 2.0;
// The rows without their clones: five labels 0.2 apart run from 1.00 to 1.80, six labels 2 s apart
// from 0 to 10.
constexpr std::size_t YLabels = 5, XLabels = 6;

void SetLabelActive(Label* label, bool active) { SetObjectActive(label, active); }
}  // namespace

// Builds a new label and copies the model's look and placement one property at a time. Returns
// null if the label can't be made, and the caller then leaves its row without a clone.
Label* SoarixAxes::Recycle(Engine&, Label* model, SceneObject* container, const QString& name) {
    auto* copy = Kit::Make<Label>(QStringLiteral("Label"), container);
    if (!copy)
        return nullptr;
    // The skin's own look travels with the copy: size of type, face, weight, alignment.
    for (const char* property : {"fontSize", "bold", "display", "figures", "horizontalAlignment", "verticalAlignment"})
        copy->setProperty(property, model->property(property));
    copy->SetName(name);
    copy->SetColor(model->Color());
    copy->SetText(model->Text());
    copy->SetAnchorMin(model->AnchorMin());
    copy->SetAnchorMax(model->AnchorMax());
    copy->SetPivot(model->Pivot());
    copy->SetSizeDelta(model->SizeDelta());
    copy->SetScale(model->Scale());
    copy->SetRotation(model->Rotation());
    copy->SetAnchoredPosition(model->AnchoredPosition());
    // Until an update gives it a place of its own, the copy would lie exactly over its model with
    // the same text.
    copy->SetActive(false);
    return copy;
}

void SoarixAxes::InitializeAxisAnimation(Engine& engine, SoarixGraphGraphic* graph) {
    if (!xAxisLabelsContainer && time0Text)
        xAxisLabelsContainer = time0Text->Parent();
    const Label* times[XLabels] = {time0Text, time2Text, time4Text, time6Text, time8Text, time10Text};
    // A missing label keeps a zero point, so an index here still means the same label as in the
    // scene's order.
    originalXAxisPositions.assign(XLabels, QPointF());
    for (std::size_t i = 0; i < XLabels; ++i) {
        if (times[i])
            originalXAxisPositions[i] = times[i]->AnchoredPosition();
    }
    // Taken together with the positions above, because StoredXAxisPosition scales them by the
    // ratio of the present width to this one.
    originalXAxisWidth = xAxisLabelsContainer ? xAxisLabelsContainer->RectSize().width() : 0;

    yAxisTexts.clear();
    for (Label* label :
         {multiplier100Text, multiplier120Text, multiplier140Text, multiplier160Text, multiplier180Text}) {
        if (label)
            yAxisTexts.emplace_back(label);
    }
    if (!yAxisLabelsContainer && multiplier100Text)
        yAxisLabelsContainer = multiplier100Text->Parent();
    // Only a complete row gets a clone, which puts the clone at index 5 for certain. A row with a
    // gap stays too short for UpdateSmoothYAxisLabels, which then leaves it as the scene drew it.
    if (yAxisTexts.size() == YLabels && yAxisLabelsContainer) {
        if (Label* recycle =
                Recycle(engine, multiplier100Text, yAxisLabelsContainer, QStringLiteral("YAxisRecycleRuntime")))
            yAxisTexts.emplace_back(recycle);
    }

    xAxisTexts.clear();
    for (Label* label : {time0Text, time2Text, time4Text, time6Text, time8Text, time10Text}) {
        if (label)
            xAxisTexts.emplace_back(label);
    }
    if (xAxisTexts.size() == XLabels && xAxisLabelsContainer) {
        if (Label* recycle = Recycle(engine, time10Text, xAxisLabelsContainer, QStringLiteral("XAxisRecycleRuntime")))
            xAxisTexts.emplace_back(recycle);
    }

    // Layout has to be current before the first update, which reads the plot's place in the world
    // and the time axis's width.
    engine.UpdateLayouts();
    UpdateSmoothLabels(graph);
}

void SoarixAxes::UpdateSmoothLabels(SoarixGraphGraphic* graph) {
    if (!graph)
        return;
    UpdateSmoothYAxisLabels(graph);
    UpdateSmoothXAxisLabels(graph);
}

void SoarixAxes::UpdateSmoothYAxisLabels(SoarixGraphGraphic* graph) {
    if (yAxisTexts.size() < YLabels + 1 || !yAxisLabelsContainer)
        return;
    const QRectF plot = graph->PlotRect();
    const QPointF bottom = graph->LocalToWorld(plot.topLeft());  // y up: the rect's top-left is its bottom-left
    // The topmost multiplier belongs at this height, the padded part of the plot, and not at the
    // plot's upper edge.
    const QPointF top = graph->LocalToWorld(plot.topLeft() + QPointF(0, plot.height() * graph->GraphHeightPadding()));
    const Soarix::AxisSlide slide = Soarix::MultiplierAxisSlide(graph->VisibleMinMultiplier());
    for (std::size_t i = 0; i <= YLabels; ++i) {
        Label* label = yAxisTexts[i];
        if (!label)
            continue;
        // 0.2 has no exact binary form, so the sum is rounded before it becomes text.
        const double value = Soarix::RoundToCents(slide.base + YAxisStep * double(i));
        // Five labels span four gaps, hence 0.25 of the height per index. With a fraction of 0.5,
        // label 0 falls at -0.125 of the height and label 5 at 1.125, both hidden, while labels 1
        // to 4 show.
        const double y = bottom.y() + (top.y() - bottom.y()) * 0.25 * (double(i) - slide.fraction);
        label->SetPivot({1, 0.5});
        label->SetWorldPosition({bottom.x() - 10, y});
        SetText(label, Soarix::MultiplierText(value));
        // The small margin keeps a label that sits exactly on an edge from flickering out through
        // rounding.
        SetLabelActive(label, bottom.y() <= y + 1e-6 && y <= top.y() + 1e-6);
    }
}

void SoarixAxes::UpdateSmoothXAxisLabels(SoarixGraphGraphic* graph) {
    if (xAxisTexts.size() <= XLabels || originalXAxisPositions.size() < XLabels)
        return;
    const double first = StoredXAxisPosition(0).x(), last = StoredXAxisPosition(5).x();
    // Six places have five gaps: stored places from 0 to 500 give a step of 100, and a fraction of
    // 0.25 then puts label 1 at 75.
    const double step = (last - first) / 5;
    // Places that coincide, as when the labels are unassigned, give no direction to slide in, so
    // the row is left alone.
    if (std::abs(step) < 0.01)
        return;
    const double minTime = graph->VisibleMinTime();
    if (minTime <= 0.001) {
        RestoreInitialXAxis();
        return;
    }
    const Soarix::AxisSlide slide = Soarix::TimeAxisSlide(minTime);
    for (std::size_t i = 0; i <= XLabels; ++i) {
        Label* label = xAxisTexts[i];
        if (!label)
            continue;
        const double x = first + step * (double(i) - slide.fraction);
        label->SetAnchoredPosition({x, StoredXAxisPosition(0).y()});
        SetText(label, FormatNumber(slide.base + XAxisStep * double(i), "0") + QLatin1Char('s'));
        // Unlike the multiplier axis, this one allows a full step beyond the last stored place. At
        // a fraction of 0.5 the clone stands 5.5 steps from the first place and shows, while label
        // 0, half a step before it, is hidden.
        SetLabelActive(label, first <= x + 1e-6 && x <= last + step + 1e-6);
    }
}

void SoarixAxes::RestoreInitialXAxis() {
    if (xAxisTexts.empty() || originalXAxisPositions.size() < XLabels)
        return;
    for (std::size_t i = 0; i < xAxisTexts.size(); ++i) {
        Label* label = xAxisTexts[i];
        if (!label)
            continue;
        // The clone has no stored place, and the scene's row ends at 10s without it.
        if (i >= XLabels) {
            SetLabelActive(label, false);
            continue;
        }
        SetLabelActive(label, true);
        SetText(label, QString::number(int(i) * 2) + QLatin1Char('s'));
        label->SetAnchoredPosition(StoredXAxisPosition(i));
    }
}

// The scene lays the time labels out along the axis's width, so a window resized since they were stored
// stretches their places with it.
QPointF SoarixAxes::StoredXAxisPosition(std::size_t index) const {
    QPointF stored = originalXAxisPositions[index];
    const double width = xAxisLabelsContainer ? xAxisLabelsContainer->RectSize().width() : 0;
    if (originalXAxisWidth > 0 && width > 0)
        stored.setX(stored.x() * width / originalXAxisWidth);
    return stored;
}

// Changes only this object's copy of the window; the graph learns of it when ResetAxisPositions
// sends it on.
void SoarixAxes::ResetWindow() {
    visibleMinMultiplier = 1;
    visibleMaxMultiplier = 1.8;
    visibleMinTime = 0;
    visibleMaxTime = 10;
}

void SoarixAxes::ActivateFirst(std::vector<QPointer<Label>>& labels, std::size_t count) {
    for (std::size_t i = 0; i < labels.size(); ++i)
        SetLabelActive(labels[i], i < count);
}

// The window is reset before it is sent to the graph, and the labels are placed last because they
// read it back from there. Without a graph the time labels still return to their places, and the
// multiplier labels are only switched on or off.
void SoarixAxes::ResetAxisPositions(Engine& engine, SoarixGraphGraphic* graph) {
    ResetWindow();
    if (graph) {
        graph->ClearGraph();
        graph->SetVisibleRange(visibleMinTime, visibleMaxTime, visibleMinMultiplier, visibleMaxMultiplier);
    }
    ActivateFirst(yAxisTexts, YLabels);
    ActivateFirst(xAxisTexts, XLabels);
    engine.UpdateLayouts();
    RestoreInitialXAxis();
    UpdateSmoothLabels(graph);
}

// Writes through the scene's own references and not the gathered rows, so it doesn't depend on
// InitializeAxisAnimation. Positions and visibility stay as they are.
void SoarixAxes::RestoreSceneTexts() {
    const char* multipliers[] = {"1.00x", "1.20x", "1.40x", "1.60x", "1.80x"};
    Label* yLabels[] = {multiplier100Text, multiplier120Text, multiplier140Text, multiplier160Text, multiplier180Text};
    for (std::size_t i = 0; i < YLabels; ++i)
        SetText(yLabels[i], QLatin1String(multipliers[i]));
    Label* xLabels[] = {time0Text, time2Text, time4Text, time6Text, time8Text, time10Text};
    for (std::size_t i = 0; i < XLabels; ++i)
        SetText(xLabels[i], QString::number(int(i) * 2) + QLatin1Char('s'));
}
