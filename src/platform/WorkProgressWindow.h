#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// A small window over its opener while long work runs on a worker thread (an
// export of many rows, a prize check over a large table): what runs, and how
// many rows are done out of how many, or a moving bar where the total is not
// known. It takes no input; the work ends it.
class WorkProgressWindow : public QDialog
{
    Q_OBJECT

public:
    // `total` 0: the count is not known, the bar only shows that work goes on.
    WorkProgressWindow(QWidget *parent, const QString &title, const QString &caption, qint64 total);

    void setDone(qint64 rows);
    qint64 done() const { return m_done; }
    qint64 total() const { return m_total; }
    QString text() const;

private:
    QString m_caption;
    qint64 m_total = 0;
    qint64 m_done = 0;
    QLabel *m_text = nullptr;
    QProgressBar *m_bar = nullptr;
};
