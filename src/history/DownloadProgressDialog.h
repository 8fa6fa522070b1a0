#pragma once

#include "history/HistoryDownload.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The window a history download shows while bytes arrive: what is fetched,
// how many bytes have come, and "取消", which ends the transfer. It is modal,
// so the player can give no other command meanwhile, and it installs itself
// as the download's observer for as long as it lives.
class DownloadProgressDialog : public QDialog, public HistoryDownload::Observer
{
    Q_OBJECT

public:
    DownloadProgressDialog(QWidget *parent, HistoryDownload &download);
    ~DownloadProgressDialog() override;

    qint64 receivedBytes() const { return m_received; }

    void transferStarted(const QString &serverPath) override;
    void bytesReceived(qint64 received, qint64 total) override;
    void transferEnded() override;

protected:
    void reject() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    static QString whatIsFetched(const QString &serverPath);

    HistoryDownload &m_download;
    QLabel *m_what = nullptr;
    QLabel *m_receivedLabel = nullptr;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_cancel = nullptr;
    qint64 m_received = 0;
    bool m_arrowShown = false;
};
