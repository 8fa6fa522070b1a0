#include "wheels/WheelTicketsWindow.h"

#include "platform/Dialogs.h"
#include "platform/GridColumns.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Design measures in twips to pixels, at 15 twips a pixel.
constexpr int twips(int value)
{
    return value / 15;
}

WheelTicketsWindow::DefaultPrinter &defaultPrinterHook()
{
    static WheelTicketsWindow::DefaultPrinter hook;
    return hook;
}

bool desktopDefaultPrinter(QPrinter &printer)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    printer.setPrinterName(info.printerName());
    return printer.isValid();
}

// The listing's cells, made when drawn: a wheel of many rows with many blues
// runs to hundreds of thousands of tickets.
class TicketGridModel : public QAbstractTableModel
{
public:
    TicketGridModel(const WheelTickets &tickets, QObject *parent) : QAbstractTableModel(parent), m_tickets(tickets) {}

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_tickets.gridRowCount());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : WheelTickets::TicketsPerGridRow + 1;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return m_tickets.gridCell(index.row(), index.column());
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        if (role == Qt::BackgroundRole && index.column() == 0)
            return QPalette().button();
        return {};
    }

private:
    const WheelTickets &m_tickets;
};

} // namespace

WheelTicketsWindow::WheelTicketsWindow(const WheelTickets &tickets, const PrintTarget &target, qint16 perLine, QWidget *parent)
    : QDialog(parent), m_tickets(tickets), m_target(target), m_perLine(perLine)
{
    setObjectName(m_tickets.withBlue() ? QStringLiteral("aganFRote") : QStringLiteral("aganFRoteR"));
    setWindowTitle(QStringLiteral("旋转排列"));
    setModal(true);
    buildControls();
}

WheelTicketsWindow::~WheelTicketsWindow() = default;

void WheelTicketsWindow::setDefaultPrinter(DefaultPrinter printer)
{
    defaultPrinterHook() = std::move(printer);
}

void WheelTicketsWindow::buildControls()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grid->setModel(new TicketGridModel(m_tickets, m_grid));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setColumnWidth(0, twips(500));
    for (int column = 1; column <= WheelTickets::TicketsPerGridRow; ++column)
        m_grid->setColumnWidth(column, twips(2500));
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    GridColumns::widenToText(m_grid);

    auto *caption = new QLabel(QStringLiteral("单注旋转所需总金额:"), this);
    caption->setObjectName(QStringLiteral("Label5"));
    m_cost = new QLabel(m_tickets.costText(), this);
    m_cost->setObjectName(QStringLiteral("Label6"));
    QPalette costColour = m_cost->palette();
    costColour.setColor(QPalette::WindowText, Qt::red);
    m_cost->setPalette(costColour);

    auto *preview = new QPushButton(QStringLiteral("打印预览(&P)"), this);
    preview->setObjectName(QStringLiteral("CmdPrint(0)"));
    auto *direct = new QPushButton(QStringLiteral("直接打印(&T)"), this);
    direct->setObjectName(QStringLiteral("CmdPrint(1)"));
    auto *back = new QPushButton(QStringLiteral("返回(&E)"), this);
    back->setObjectName(QStringLiteral("cmdQut"));
    connect(preview, &QPushButton::clicked, this, [this] { printPreview(); });
    connect(direct, &QPushButton::clicked, this, &WheelTicketsWindow::printDirectly);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);

    auto *commands = new QHBoxLayout;
    commands->addWidget(caption);
    commands->addWidget(m_cost);
    commands->addStretch(1);
    commands->addWidget(preview);
    commands->addWidget(direct);
    commands->addWidget(back);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(commands);

    int width = twips(500) + WheelTickets::TicketsPerGridRow * twips(2500) + 2 * m_grid->frameWidth();
    width += m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + layout->contentsMargins().left()
             + layout->contentsMargins().right() + 4;
    resize(std::max(width, sizeHint().width()), 420);
}

PrintFiles::Outcome WheelTicketsWindow::printPreview()
{
    return printWheelTicketList(m_perLine, m_tickets.wheelRowCount(), m_tickets.wheelTicketText(), m_target,
                                      this);
}

void WheelTicketsWindow::printDirectly()
{
    QPrinter printer;
    const bool present = defaultPrinterHook() ? defaultPrinterHook()(printer) : desktopDefaultPrinter(printer);
    if (!present) {
        reportPrinterFailure();
        return;
    }
    printTo(printer);
}

bool WheelTicketsWindow::printTo(QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        reportPrinterFailure();
        return false;
    }
    QFont font = painter.font();
    font.setPointSize(9);
    painter.setFont(font);
    const int lineHeight = painter.fontMetrics().lineSpacing();
    const QRect page = painter.viewport();
    int y = lineHeight;
    // Five tickets a line whatever the preview's setting: a printed line holds no more.
    const QStringList lines = PrintFiles::ticketLines(m_tickets.wheelTicketText(), m_tickets.wheelRowCount(),
                                                      WheelTickets::TicketsPerGridRow);
    for (const QString &line : lines) {
        if (y > page.height() - lineHeight) {
            if (!printer.newPage()) {
                painter.end();
                reportPrinterFailure();
                return false;
            }
            y = lineHeight;
        }
        painter.drawText(0, y, line);
        y += lineHeight;
    }
    return painter.end();
}

void WheelTicketsWindow::reportPrinterFailure()
{
    Dialogs::instance().message(this, QStringLiteral("请您检查打印机是否正确安装并且无故障设置"),
                                QStringLiteral("打印机错误"), Dialogs::Ok);
}
