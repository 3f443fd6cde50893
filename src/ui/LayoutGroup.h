#pragma once

#include "engine/Component.h"

#include <QMetaObject>
#include <QSizeF>

#include <vector>

class SceneObject;

// Lays out the active children of its object in a row, a column or a grid, top-left first, and may size
// the object to fit them. Layout runs in the frame's layout pass, or at once through Engine::UpdateLayouts.
class LayoutGroup : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Arrangement arrangement MEMBER arrangement NOTIFY changed)
    Q_PROPERTY(qreal spacing MEMBER spacing NOTIFY changed)
    Q_PROPERTY(qreal paddingLeft MEMBER paddingLeft NOTIFY changed)
    Q_PROPERTY(qreal paddingRight MEMBER paddingRight NOTIFY changed)
    Q_PROPERTY(qreal paddingTop MEMBER paddingTop NOTIFY changed)
    Q_PROPERTY(qreal paddingBottom MEMBER paddingBottom NOTIFY changed)
    Q_PROPERTY(Align align MEMBER align NOTIFY changed)
    Q_PROPERTY(bool stretchAcross MEMBER stretchAcross NOTIFY changed)
    Q_PROPERTY(bool fitContent MEMBER fitContent NOTIFY changed)
    Q_PROPERTY(QSizeF cellSize MEMBER cellSize NOTIFY changed)
    Q_PROPERTY(int fixedRows MEMBER fixedRows NOTIFY changed)
    Q_PROPERTY(int fixedColumns MEMBER fixedColumns NOTIFY changed)
    Q_PROPERTY(int laidOut READ LaidOut NOTIFY laidOutChanged)  // children placed by the last layout

public:
    enum class Arrangement { Horizontal, Vertical, Cells };
    Q_ENUM(Arrangement)
    enum class Align { Start, Center, End };  // across a row or column; along it when the content is short
    Q_ENUM(Align)

    explicit LayoutGroup(QObject* parent = nullptr);

    Arrangement arrangement = Arrangement::Horizontal;
    qreal spacing = 0;
    qreal paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Align align = Align::Start;
    bool stretchAcross = false;  // children take the full height of a row, the full width of a column
    bool fitContent = false;     // the object grows or shrinks along the arrangement to hold its children
    QSizeF cellSize{100, 100};   // grid cells
    int fixedRows = 0;           // grid: a fixed number of rows, filled column by column
    int fixedColumns = 0;        // grid: a fixed number of columns, filled row by row

    void Rebuild() { MarkLayoutDirty(); }
    QSizeF ContentSize() const { return contentSize; }
    int LaidOut() const { return laidOut; }

signals:
    void changed();
    void laidOutChanged();

protected:
    void OnCreate() override;
    void OnEnable() override { MarkLayoutDirty(); }
    void OnLayout() override;

private:
    void Watch();
    void LayRow(const std::vector<SceneObject*>& children, bool vertical);
    void LayGrid(const std::vector<SceneObject*>& children);
    static void Place(SceneObject* child, qreal left, qreal top, QSizeF size);

    std::vector<QMetaObject::Connection> watches;
    QSizeF contentSize;
    int laidOut = 0;
};
