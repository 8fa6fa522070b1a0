#pragma once

#include "workbench/WorkbenchForm.h"

#include <QObject>
#include <functional>

class CompoundWorkbenchWindow;
class QWidget;
class WorkbenchLauncher;
struct CompoundForm;

// The main window's three commands of the seven-red compound windows:
// 红球复选7复式排列 (mnu8Lst, GAganf), 红球胆拖7复式排列 (mnuDt8lst,
// Gdanaganf) and 调用上次复选/胆拖 7红球复式组合排列 (mnuCallfdf, GAganfMb).
// Each opens its window modally under the main window's hourglass and
// returns when the player has closed it. The table is reached through the
// session's one CombinationStore, which the workbench launcher holds.
class CompoundLauncher : public QObject
{
    Q_OBJECT

public:
    CompoundLauncher(QWidget *mainWindow, WorkbenchLauncher &workbenches, QObject *parent = nullptr);

    void listMultiPick();
    void listBankerDrag();
    void reopen();

    CompoundWorkbenchWindow *openWindow() const { return m_window; }

Q_SIGNALS:
    // The window has started its load, just before its modal loop.
    void windowOpened(CompoundWorkbenchWindow *window);
    void windowClosed(const QString &formName);

private:
    void openGenerating(WorkbenchSource source);
    void run(const CompoundForm &form, const std::function<void(CompoundWorkbenchWindow &)> &load);

    QWidget *m_mainWindow;
    WorkbenchLauncher &m_workbenches;
    CompoundWorkbenchWindow *m_window = nullptr;
};
