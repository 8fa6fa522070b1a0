/*
 * Widens the columns of a table view, and row captions of fixed width, until their texts fit at
 * the current fonts. One Keeper per view, owned by it as a child, listens to the view, its headers
 * and the measured model, and gathers their signals into a single widen() pass on a zero timer.
 * The free functions find or create that Keeper and pass the request on. Widths set from outside
 * are remembered as the base of a column, and m_widening keeps the Keeper's own resizing out of
 * them.
 */
#include "platform/GridColumns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// Long tables are measured at both ends and on view: the widest texts of the
// program's long grids (running numbers, issues, indexes) grow towards the end.
constexpr int MeasureAllUpTo = 4000;
// MeasureAllUpTo must stay at least twice this, so that the first and last blocks of a long table
// neither overlap nor start below row 0.
constexpr int MeasuredAtEachEnd = 1000;
// A change of this many cells or fewer is measured at once.
constexpr int SmallChange = 64;

// Keeper declares no meta-object of its own, so findChild() cannot tell it by type from other
// QObject children; this name does.
const char *const KeeperName = "GridColumnsKeeper";

// A cell gives up a pixel to the grid line drawn on its right.
int gridLine(const QTableView *view)
{
    return view->showGrid() ? 1 : 0;
}

QFont fontOf(const QModelIndex &index, const QFont &fallback)
{
    const QVariant font = index.data(Qt::FontRole);
    return font.isValid() && font.canConvert<QFont>() ? qvariant_cast<QFont>(font) : fallback;
}

// With 10000 rows this gives 0 to 999 and 9000 to 9999, plus the rows on view. A row may appear
// twice, which does not change a maximum.
std::vector<int> sampledRows(const QTableView *view, const QAbstractItemModel *model)
{
    const int rows = model->rowCount();
    std::vector<int> sample;
    if (rows <= MeasureAllUpTo) {
        sample.resize(size_t(rows));
        for (int row = 0; row < rows; ++row)
            sample[size_t(row)] = row;
        return sample;
    }
    for (int row = 0; row < MeasuredAtEachEnd; ++row)
        sample.push_back(row);
    for (int row = rows - MeasuredAtEachEnd; row < rows; ++row)
        sample.push_back(row);
    // Rows on view are added only if the view shows the measured model itself: in a view onto part
    // of a larger model, its row numbers mean other rows.
    if (view->model() == model) {
        const int top = std::max(0, view->rowAt(0));
        const int bottom = view->rowAt(view->viewport()->height() - 1);
        for (int row = top; row <= (bottom < 0 ? rows - 1 : bottom) && row < rows; ++row)
            sample.push_back(row);
    }
    return sample;
}

// Signals start the timer, the timer runs widen(), and widen() weighs the needed width of a column
// against its base. A column can shrink back to its base, but not below it.
class Keeper : public QObject
{
public:
    Keeper(QTableView *view, QAbstractItemModel *measured) : QObject(view), m_view(view)
    {
        setObjectName(QLatin1String(KeeperName));
        m_timer.setSingleShot(true);
        // A zero interval fires once the event loop is free again, so a burst of model signals
        // ends in one measuring pass.
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] { widen(); });
        view->installEventFilter(this);
        view->horizontalHeader()->installEventFilter(this);
        view->verticalHeader()->installEventFilter(this);
        // A section the window (or the player) sizes becomes that column's least width.
        connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
            if (!m_widening)
                setBase(section, size);
        });
        connect(view->horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this] {
            follow();
            contentChanged();
        });
        setMeasured(measured);
    }

    // Null means the view's own model. measured() looks that up at each call, so a model the view
    // is given later is found too.
    void setMeasured(QAbstractItemModel *measured)
    {
        m_fixedMeasured = measured;
        follow();
        schedule();
    }

    QAbstractItemModel *measured() const { return m_fixedMeasured ? m_fixedMeasured.data() : m_view->model(); }

    void widen()
    {
        m_timer.stop();
        m_dirty = false;
        follow();
        QAbstractItemModel *model = m_view->model();
        if (!model)
            return;
        // While this is set, sectionResized does not count as a width from outside. Otherwise the
        // widened width would become the base and ask for another pass.
        m_widening = true;
        const int columns = model->columnCount();
        for (int column = 0; column < columns; ++column) {
            // With a recorded base of 80 and a text that needs 120 the column gets 120; once the
            // widest text needs only 60 it goes back to 80. Without a recorded base the current
            // width counts, so the column does not shrink.
            const int base = std::max(this->base(column), 1);
            const int needed = std::max(base, GridColumns::neededWidth(m_view, column));
            if (m_view->columnWidth(column) != needed && !m_view->isColumnHidden(column))
                m_view->setColumnWidth(column, needed);
        }
        widenCaptions();
        m_widening = false;
    }

    void setFollowsContent(bool follows) { m_followsContent = follows; }

    // Fits one column at once and leaves a pending full pass alone. With least 90 and a text of
    // 70, a column of 150 becomes 90, and 90 is its new base. With least 0 it stays at 150.
    void widenColumn(int column, int least)
    {
        if (column < 0 || column >= m_view->horizontalHeader()->count() || m_view->isColumnHidden(column))
            return;
        if (least > 0) {
            if (column >= int(m_base.size()))
                m_base.resize(size_t(column) + 1, 0);
            m_base[size_t(column)] = least;
        }
        const int from = least > 0 ? least : m_view->columnWidth(column);
        const int needed = std::max(from, GridColumns::neededWidth(m_view, column));
        if (needed == m_view->columnWidth(column))
            return;
        m_widening = true;
        m_view->setColumnWidth(column, needed);
        m_widening = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
            schedule();
            break;
        case QEvent::Show:
            // Fonts settle as a window is polished for its first showing.
            if (m_dirty)
                schedule();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void schedule()
    {
        m_dirty = true;
        if (!m_timer.isActive())
            m_timer.start();
    }

    int base(int column) const
    {
        return column < int(m_base.size()) && m_base[size_t(column)] > 0 ? m_base[size_t(column)]
                                                                          : m_view->columnWidth(column);
    }

    // Asks for a pass because the new width may be too narrow: 40 set where the text needs 70 ends
    // at 70, with 40 kept as the base.
    void setBase(int column, int width)
    {
        if (column < 0)
            return;
        if (column >= int(m_base.size()))
            m_base.resize(size_t(column) + 1, 0);
        m_base[size_t(column)] = width;
        schedule();
    }

    // Follows the model the view shows now and the model that is measured.
    void follow()
    {
        QAbstractItemModel *shown = measured();
        if (shown == m_watched)
            return;
        // Without this the former model's signals would go on starting passes for this view.
        if (m_watched)
            disconnect(m_watched, nullptr, this, nullptr);
        m_watched = shown;
        // The bases belonged to the former model's columns; until the columns are sized again,
        // their current widths stand in.
        m_base.clear();
        if (!shown)
            return;
        connect(shown, &QAbstractItemModel::modelReset, this, [this] { contentChanged(); });
        connect(shown, &QAbstractItemModel::layoutChanged, this, [this] { contentChanged(); });
        connect(shown, &QAbstractItemModel::rowsInserted, this, [this] { contentChanged(); });
        connect(shown, &QAbstractItemModel::columnsInserted, this, [this] { contentChanged(); });
        connect(shown, &QAbstractItemModel::headerDataChanged, this, [this] { contentChanged(); });
        connect(shown, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                    changed(topLeft, bottomRight);
                });
    }

    void contentChanged()
    {
        if (m_followsContent)
            schedule();
    }

    // A change of 8 rows by 8 columns is 64 cells and is measured here; 9 by 8 waits for the
    // timer. With a full pass pending, the cells are left to it.
    void changed(const QModelIndex &topLeft, const QModelIndex &bottomRight)
    {
        if (!m_followsContent)
            return;
        const int rows = bottomRight.row() - topLeft.row() + 1;
        const int columns = bottomRight.column() - topLeft.column() + 1;
        if (rows * columns > SmallChange || m_timer.isActive()) {
            schedule();
            return;
        }
        const QAbstractItemModel *model = topLeft.model();
        m_widening = true;
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            // Starting from the current width, this quick way only widens; shrinking after a long
            // text has gone needs a full pass.
            int needed = m_view->columnWidth(column);
            for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                needed = std::max(needed, cellWidth(model->index(row, column)));
            if (needed > m_view->columnWidth(column))
                m_view->setColumnWidth(column, needed);
        }
        m_widening = false;
    }

    int cellWidth(const QModelIndex &index) const
    {
        QStyleOptionViewItem option;
        option.initFrom(m_view);
        option.font = fontOf(index, m_view->font());
        option.fontMetrics = QFontMetrics(option.font);
        option.features = m_view->wordWrap() ? QStyleOptionViewItem::WrapText : QStyleOptionViewItem::None;
        return m_view->itemDelegateForIndex(index)->sizeHint(option, index).width() + gridLine(m_view);
    }

    void widenCaptions()
    {
        QHeaderView *captions = m_view->verticalHeader();
        if (captions->isHidden())
            return;
        const int needed = GridColumns::neededCaptionWidth(m_view);
        // A caption column of fixed width grows; a free one sizes itself.
        if (captions->minimumWidth() == captions->maximumWidth() && needed > captions->width())
            captions->setFixedWidth(needed);
    }

    QTableView *m_view;
    QPointer<QAbstractItemModel> m_fixedMeasured;
    QPointer<QAbstractItemModel> m_watched;
    // Base width by column; 0 or a missing entry means that none was recorded.
    std::vector<int> m_base;
    QTimer m_timer;
    bool m_widening = false;
    bool m_followsContent = true;
    bool m_dirty = true;   // something changed since the columns were last widened
};

Keeper *keeperOf(const QTableView *view)
{
    return view->findChild<Keeper *>(QLatin1String(KeeperName), Qt::FindDirectChildrenOnly);
}

const QAbstractItemModel *measuredModel(const QTableView *view)
{
    if (const Keeper *keeper = keeperOf(view))
        return keeper->measured();
    return view->model();
}

// Whether every digit of the font is as wide as every other, alone and in
// runs: a text of digits alone is then as wide as any other of its length.
bool digitsAreTabular(const QFont &font)
{
    const QFontMetricsF metrics(font);
    const qreal digit = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char c = '1'; c <= '9'; ++c)
        if (metrics.horizontalAdvance(QLatin1Char(c)) != digit)
            return false;
    // Digits of equal width can still be kerned when they stand together, so whole runs are
    // compared with the sum: ten digits must be ten times as wide as '0', within a 64th of a
    // pixel.
    const auto runIsEven = [&](const QString &run) {
        return qAbs(metrics.horizontalAdvance(run) - run.size() * digit) < 1.0 / 64;
    };
    return runIsEven(QStringLiteral("0123456789")) && runIsEven(QStringLiteral("1122334455667788990"))
        && runIsEven(QStringLiteral("9876543210"));
}

bool isDigitsOnly(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int widestCellWidth(const QTableView *view, const QAbstractItemModel *model, int column)
{
    // The widest text by the font, then the delegate's word on that cell, so
    // margins, icons and fonts of its own count as they are drawn.
    QModelIndex widest;
    int widestText = -1;
    const QFont viewFont = view->font();
    const QFontMetrics viewMetrics(viewFont);
    // Grids repeat their texts (numbers, marks) many times over, and their
    // running numbers and indexes, all different, are digits alone.
    QHash<QString, int> measured;
    const bool tabular = digitsAreTabular(viewFont);
    for (int row : sampledRows(view, model)) {
        const QModelIndex index = model->index(row, column);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const QVariant font = index.data(Qt::FontRole);
        int width = 0;
        // The cache is keyed by text alone and holds for the view's font, so a cell with its own
        // font is measured separately.
        if (font.isValid()) {
            width = QFontMetrics(qvariant_cast<QFont>(font)).horizontalAdvance(text);
        } else {
            // With tabular digits "1234" and "5678" share the key "0000", so a column of running
            // numbers costs one measurement for each length of number.
            const QString key = tabular && isDigitsOnly(text) ? QString(text.size(), u'0') : text;
            auto known = measured.constFind(key);
            if (known == measured.cend())
                known = measured.insert(key, viewMetrics.horizontalAdvance(text));
            width = *known;
        }
        if (width > widestText) {
            widestText = width;
            widest = index;
        }
    }
    if (!widest.isValid())
        return 0;
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = fontOf(widest, viewFont);
    option.fontMetrics = QFontMetrics(option.font);
    return view->itemDelegateForIndex(widest)->sizeHint(option, widest).width() + gridLine(view);
}

} // namespace

namespace GridColumns {

void keepTextWhole(QTableView *view, QAbstractItemModel *measured)
{
    if (Keeper *keeper = keeperOf(view)) {
        keeper->setMeasured(measured);
        return;
    }
    new Keeper(view, measured);
}

void widenToText(QTableView *view)
{
    if (Keeper *keeper = keeperOf(view)) {
        keeper->widen();
        return;
    }
    // The new Keeper schedules a pass; the widen() below stops that timer, so the columns are not
    // measured twice.
    keepTextWhole(view);
    keeperOf(view)->widen();
}

void widenOnlyWhenAsked(QTableView *view)
{
    // An existing Keeper must not go through keepTextWhole() here, which would switch it back to
    // measuring the view's own model. A new one still runs its first scheduled pass.
    if (!keeperOf(view))
        keepTextWhole(view);
    keeperOf(view)->setFollowsContent(false);
}

void widenColumn(QTableView *view, int column, int least)
{
    if (!keeperOf(view))
        keepTextWhole(view);
    keeperOf(view)->widenColumn(column, least);
}

// Lets the style size the section with its text, icon, margins and, where the table is sorted by
// it, the arrow. A missing model, a section out of range or an empty text gives 0.
int sectionTextWidth(const QHeaderView *header, int section)
{
    const QAbstractItemModel *model = header->model();
    if (!model || section < 0 || section >= header->count())
        return 0;
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = section;
    option.orientation = header->orientation();
    option.text = model->headerData(section, header->orientation(), Qt::DisplayRole).toString();
    if (option.text.isEmpty())
        return 0;
    const QVariant font = model->headerData(section, header->orientation(), Qt::FontRole);
    option.fontMetrics = QFontMetrics(font.isValid() ? qvariant_cast<QFont>(font) : header->font());
    const QVariant icon = model->headerData(section, header->orientation(), Qt::DecorationRole);
    option.icon = qvariant_cast<QIcon>(icon);
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
        option.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                 : QStyleOptionHeader::SortUp;
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
}

// The larger of header and cells: a header of 70 over cells of 110 gives 110. If the measured
// model lacks this column, the header alone counts.
int neededWidth(const QTableView *view, int column)
{
    int needed = 0;
    if (!view->horizontalHeader()->isHidden())
        needed = sectionTextWidth(view->horizontalHeader(), column);
    if (const QAbstractItemModel *model = measuredModel(view); model && column < model->columnCount())
        needed = std::max(needed, widestCellWidth(view, model, column));
    return needed;
}

// Reads the view's own model even when a larger one is measured, because the vertical header shows
// the captions of the view's rows.
int neededCaptionWidth(const QTableView *view)
{
    const QHeaderView *captions = view->verticalHeader();
    if (captions->isHidden() || !view->model())
        return 0;
    // The widest caption by its text, then the style's word on that section.
    const QAbstractItemModel *model = view->model();
    const QFontMetrics metrics(captions->font());
    QHash<QString, int> measured;
    const std::vector<int> rows = sampledRows(view, model);
    int widest = -1;
    int widestText = -1;
    for (int row : rows) {
        const QString text = model->headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        // Widths taken in the header's font cannot be compared with this caption, so the style is
        // asked about all the sampled rows instead.
        if (model->headerData(row, Qt::Vertical, Qt::FontRole).isValid()) {
            // Captions in fonts of their own are measured one by one.
            int needed = 0;
            for (int each : rows)
                needed = std::max(needed, sectionTextWidth(captions, each));
            return needed;
        }
        auto known = measured.constFind(text);
        // size() heeds line breaks and gives the widest line, where horizontalAdvance() would
        // measure the text as one line.
        if (known == measured.cend())
            known = measured.insert(text, metrics.size(0, text).width());
        if (*known > widestText) {
            widestText = *known;
            widest = row;
        }
    }
    return widest < 0 ? 0 : sectionTextWidth(captions, widest);
}

} // namespace GridColumns
