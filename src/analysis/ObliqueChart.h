#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

// A chart with a three-dimensional look, drawn as an oblique projection:
// the series stand one behind the other (the first in front), the categories
// run along the floor. Bars, ribbon lines, areas and steps.
class ObliqueChart : public QWidget
{
    Q_OBJECT

public:
    enum class Kind
    {
        Bar,
        Line,
        Area,
        Step,
    };

    explicit ObliqueChart(QWidget *parent = nullptr);

    // values[series][category]; names are the series' legend entries and
    // categoryName(i) names category i.
    void setData(QList<QList<int>> values, QStringList names);
    void setKind(Kind kind);
    Kind kind() const { return m_kind; }

    static QColor seriesColour(int series);
    static QString categoryName(int category) { return QStringLiteral("R%1").arg(category + 1); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Frame;

    Frame frame() const;
    void paintWalls(QPainter &painter, const Frame &f) const;
    void paintSeries(QPainter &painter, const Frame &f, int series) const;
    void paintLegend(QPainter &painter, const Frame &f) const;

    QList<QList<int>> m_values;
    QStringList m_names;
    int m_categories = 0;
    int m_top = 1;
    Kind m_kind = Kind::Line;
};
