/*
 * Holds back mouse presses and key presses meant for one window while its current table is still
 * being written. An event filter on the whole application catches the input and calls
 * waitForWrites(), which keeps processing non-input events until the store reports no pending
 * write, then shows that table's failures. The filter then lets the same event continue to its
 * target. m_waiting keeps the events processed during the wait from starting a second one.
 */
#include "workbench/StepWriteGate.h"

#include "platform/Dialogs.h"
#include "workbench/CombinationStore.h"
#include "workbench/WorkbenchDatabase.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>

const QString StepWriteGate::NoticeText = QStringLiteral("正在保存组合表…");

StepWriteGate::StepWriteGate(QWidget *window, CombinationStore &store, std::function<QString()> tableName,
                             QLabel *notice)
    : QObject(window), m_window(window), m_store(store), m_tableName(std::move(tableName)), m_notice(notice)
{
    if (m_notice) {
        m_notice->setText(NoticeText);
        m_notice->hide();
    }
    qApp->installEventFilter(this);
}

StepWriteGate::~StepWriteGate()
{
    // qApp is null once the application object is gone.
    if (qApp)
        qApp->removeEventFilter(this);
}

void StepWriteGate::waitForWrites()
{
    // The name is read once, so the whole wait concerns one table even if the window's table
    // changes meanwhile.
    const QString table = m_tableName();
    if (m_waiting || table.isEmpty())
        return;
    if (!m_store.hasPendingWrites(table)) {
        showUnreportedFailures(m_window, m_store, table);
        return;
    }
    m_waiting = true;
    if (m_notice)
        m_notice->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Brief waits alternate with event processing, so repaints get through. User input stays
    // queued until the loop has ended.
    while (m_store.hasPendingWrites(table)) {
        m_store.waitForWritesFor(table, 20);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    QApplication::restoreOverrideCursor();
    if (m_notice)
        m_notice->hide();
    showUnreportedFailures(m_window, m_store, table);
    m_waiting = false;
}

void StepWriteGate::showUnreportedFailures(QWidget *parent, CombinationStore &store, const QString &table)
{
    for (const QString &failure : store.takeFailures(table))
        Dialogs::instance().message(parent, failure, WorkbenchDatabase::ErrorTitle, Dialogs::Ok,
                                    Dialogs::Icon::Critical);
}

bool StepWriteGate::isInputForWindow(QObject *watched, QEvent *event) const
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    // The application filter also sees events sent to objects that are no widgets; these pass.
    // isAncestorOf() stops at window borders, so input to a dialog over the window is not held.
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget && m_window && (widget == m_window || m_window->isAncestorOf(widget));
}

bool StepWriteGate::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_waiting && isInputForWindow(watched, event))
        waitForWrites();
    return QObject::eventFilter(watched, event);
}
