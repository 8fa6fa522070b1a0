#include "bench/SettingsBench.h"

#include "app/AppSession.h"
#include "bench/BenchFigures.h"
#include "bench/BenchWindows.h"
#include "data/Database.h"
#include "data/DrawParameters.h"
#include "data/HistoryCache.h"
#include "main/MainWindow.h"
#include "platform/ScriptedDialogs.h"
#include "workbench/FilterPanel.h"
#include "workbench/SavedSettings.h"
#include "workbench/SettingsCommands.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/filters/PanelValues.h"
#include "workbench/FilterSettingsBrowser.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTableView>

#include <algorithm>

namespace {

constexpr int Repeats = 5;
constexpr int BrowserRows = 10000;

double milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

QString figure(double ms)
{
    return QString::number(ms, 'f', 2);
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The median of five picks of "前所有期" in Combo1(20), as the player picks.
double sweepMs(FilterPanel &panel, bool listMode)
{
    panel.control<QRadioButton>(listMode ? QStringLiteral("Option36") : QStringLiteral("Option22"))->click();
    QComboBox *all = panel.periodList(ParameterRegistry::AllParametersPeriodList);
    std::vector<double> times;
    for (int k = 0; k < Repeats; ++k) {
        all->setCurrentIndex(0);
        QElapsedTimer timer;
        timer.start();
        Q_EMIT all->activated(0);
        times.push_back(milliseconds(timer.nsecsElapsed()));
    }
    return median(times);
}

double slowerSweepMs(FilterPanel &panel, double *range = nullptr, double *list = nullptr)
{
    const double r = sweepMs(panel, false);
    const double l = sweepMs(panel, true);
    if (range)
        *range = r;
    if (list)
        *list = l;
    return std::max(r, l);
}

// 32,767 draws of random reds and blues with their parameters, in memory.
void fillSyntheticHistory(HistoryCache &history)
{
    QRandomGenerator random(20261218);
    DrawParameters::Reds previous{};
    int previousBlue = 0;
    DrawParameters::RedOmissions omissions{};
    for (int draw = 1; draw <= HistoryCache::Capacity; ++draw) {
        std::array<int, 33> pool;
        for (int n = 0; n < 33; ++n)
            pool[size_t(n)] = n + 1;
        for (int k = 0; k < 6; ++k)
            std::swap(pool[size_t(k)], pool[size_t(k + int(random.bounded(33 - k)))]);
        DrawParameters::Reds reds;
        std::copy_n(pool.begin(), 6, reds.begin());
        std::sort(reds.begin(), reds.end());
        const int blue = 1 + int(random.bounded(16));
        const DrawParameters parameters =
            DrawParameters::compute(reds, blue, previous, previousBlue, omissions, 33, 16);
        const auto values = parameters.values();
        history.setDraw(draw, draw, reds, blue, std::span<const int>(values.data(), values.size()));
        for (int n = 1; n <= 33; ++n)
            omissions[size_t(n)] = std::find(reds.begin(), reds.end(), n) != reds.end() ? 0 : omissions[size_t(n)] + 1;
        previous = reds;
        previousBlue = blue;
    }
    history.setDrawCount(HistoryCache::Capacity);
}

struct Figures
{
    int draws = 0;
    double sweep = -1, sweepRange = -1, sweepList = -1, sweep32767 = -1;
    double save = -1, load = -1;
    int browserRows = 0;
    double browserOpen = -1;
    QString failure;
};

void measure(WorkbenchWindow &window, AppSession &session, Figures &figures)
{
    FilterPanel &panel = *window.panel();
    figures.draws = session.history().drawCount();
    figures.sweep = slowerSweepMs(panel, &figures.sweepRange, &figures.sweepList);

    // The save as the button runs it, the name typed at once; five presses.
    ScriptedDialogs dialogs;
    panel.control<QRadioButton>(QStringLiteral("Option22"))->click();
    auto *command7 = qobject_cast<QAbstractButton *>(window.control(QStringLiteral("Command7")));
    Database &db = window.database().connection();
    const int before = db.scalar(QStringLiteral("SELECT COUNT(*) FROM [canshu]")).toInt();
    std::vector<double> saves;
    for (int k = 0; k < Repeats; ++k) {
        dialogs.answerInput(QStringLiteral("测速%1").arg(k));
        QElapsedTimer timer;
        timer.start();
        command7->click();
        saves.push_back(milliseconds(timer.nsecsElapsed()));
    }
    figures.save = median(saves);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM [canshu]")).toInt() != before + Repeats) {
        figures.failure = QStringLiteral("the save stored no row");
        return;
    }
    const qint64 saved = db.lastInsertRowId();

    // The row the browser hands back, read and filled into the panel (in
    // list mode before, so the mode and the look change too).
    auto *commands = window.findChild<SettingsCommands *>(QStringLiteral("SettingsCommands"));
    SavedSettings settings(db, window.form().panelFields());
    std::vector<double> loads;
    for (int k = 0; k < Repeats; ++k) {
        panel.control<QRadioButton>(QStringLiteral("Option36"))->click();
        QElapsedTimer timer;
        timer.start();
        const std::optional<StoredSetting> row = settings.read(saved);
        if (row)
            commands->apply(settings.loadOf(*row, panel.listMode()));
        loads.push_back(milliseconds(timer.nsecsElapsed()));
        if (!row || panel.listMode()) {
            figures.failure = QStringLiteral("the load filled no panel");
            return;
        }
    }
    figures.load = median(loads);

    // A browser of 10,000 saved settings.
    QElapsedTimer timer;
    {
        Transaction transaction(db);
        const PanelValues values = panel.values();
        for (int k = db.scalar(QStringLiteral("SELECT COUNT(*) FROM [canshu]")).toInt(); k < BrowserRows; ++k)
            settings.save(QStringLiteral("过滤设置%1").arg(k), values);
        transaction.commit();
    }
    figures.browserRows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM [canshu]")).toInt();
    timer.start();
    {
        FilterSettingsBrowser browser(settings, window.form().texts().settingsBrowser, &window);
        browser.show();
        QCoreApplication::processEvents();
        browser.grid()->viewport()->repaint();
        figures.browserOpen = milliseconds(timer.nsecsElapsed());
        if (browser.lineCount() != figures.browserRows)
            figures.failure = QStringLiteral("the browser did not list every row");
    }

    // The longest history the program keeps, made up, in memory only.
    fillSyntheticHistory(session.history());
    for (const char *box : {"Text9(0)", "Text9(3)"})
        panel.control<QLineEdit>(QString::fromLatin1(box))->setText(QStringLiteral("mark"));
    figures.sweep32767 = slowerSweepMs(panel);
    for (const char *box : {"Text9(0)", "Text9(3)"})
        if (panel.control<QLineEdit>(QString::fromLatin1(box))->text() == QLatin1String("mark"))
            figures.failure = QStringLiteral("the sweep wrote no box");
}

} // namespace

int settingsWorkload(QTextStream &out, const QStringList &arguments)
{
    const QString workload = QStringLiteral("settings");
    AppSession session;
    if (const int prepared = prepareWindowWorkload(session, out, workload, arguments); prepared != 0)
        return prepared;
    std::unique_ptr<MainWindow> form = showMainWindow(session, out, workload);
    if (!form)
        return 1;
    WorkbenchLauncher *launcher = form->findChild<WorkbenchLauncher *>(QStringLiteral("WorkbenchLauncher"));
    Figures figures;
    {
        WorkbenchWindow window(*WorkbenchForm::find(QStringLiteral("GAgan")), launcher->services(), form.get());
        if (!window.initialize()) {
            out << workload << ": the workbench database did not open\n";
            closeMainWindow(form);
            return 1;
        }
        window.show();
        waitUntilShown(&window);
        GenerationRequest request;
        request.ballSet = window.form().ballSet;
        request.source = WorkbenchSource::MultiPick;
        request.pool = numberRange(6, 14);
        request.blues = {1, 2};
        window.load(request);
        if (!window.waitUntilLoaded() || window.lease().isNull())
            figures.failure = QStringLiteral("the table did not load");
        else
            measure(window, session, figures);
        window.accept();
    }
    launcher->store().flush();
    closeMainWindow(form);
    if (!figures.failure.isEmpty()) {
        out << workload << ": " << figures.failure << '\n';
        return 1;
    }
    out << "period_draws: " << figures.draws << '\n';
    out << "period_sweep_ms: " << figure(figures.sweep) << '\n';
    out << "period_sweep_range_ms: " << figure(figures.sweepRange) << '\n';
    out << "period_sweep_list_ms: " << figure(figures.sweepList) << '\n';
    out << "period_sweep_32767_ms: " << figure(figures.sweep32767) << '\n';
    out << "setting_save_ms: " << figure(figures.save) << '\n';
    out << "setting_load_ms: " << figure(figures.load) << '\n';
    out << "settings_rows: " << figures.browserRows << '\n';
    out << "settings_browser_open_ms: " << figure(figures.browserOpen) << '\n';
    return 0;
}
