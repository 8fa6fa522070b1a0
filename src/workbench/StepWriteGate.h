#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class CombinationStore;
class QLabel;
class QWidget;

// A step's state is on disk before the next step starts: while the writer
// thread still writes the table of `window`, a click or key meant for the
// window waits (the window keeps repainting and shows `notice`, with the busy
// cursor) and goes on once the write has ended, after showing a failure of
// that write (the store keeps it until it is shown). Commits themselves never
// wait, so a file held by another program stalls the writer, not the window.
class StepWriteGate : public QObject
{
    Q_OBJECT

public:
    // `tableName` gives the table the window works on now (empty: none).
    StepWriteGate(QWidget *window, CombinationStore &store, std::function<QString()> tableName, QLabel *notice);
    ~StepWriteGate() override;

    // Waits, as a command would, until the table's writes have ended.
    void waitForWrites();

    // Shows, over `parent`, the failed writes of `table` (all tables with an
    // empty name) that nobody has shown yet; each failure is shown once,
    // by whoever takes it first from the store.
    static void showUnreportedFailures(QWidget *parent, CombinationStore &store, const QString &table);

    static const QString NoticeText;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isInputForWindow(QObject *watched, QEvent *event) const;

    QPointer<QWidget> m_window;
    CombinationStore &m_store;
    std::function<QString()> m_tableName;
    QPointer<QLabel> m_notice;
    bool m_waiting = false;
};
