/*
 * Shows the progress of a HistoryDownload and lets the player stop it. The constructor registers
 * the dialog as the observer and the destructor withdraws it, so the download must outlive the
 * dialog. During a fetch the download calls transferStarted(), which shows the window, then
 * bytesReceived() as data comes, and transferEnded(), which hides it; a second source goes through
 * the same round in the same window. The arrow cursor is pushed on show and popped on hide, with
 * m_arrowShown keeping the two in balance.
 */
#include "history/DownloadProgressDialog.h"

#include "history/HistoryImportMessages.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

DownloadProgressDialog::DownloadProgressDialog(QWidget *parent, HistoryDownload &download)
    : QDialog(parent), m_download(download)
{
    setObjectName(QStringLiteral("DownloadProgress"));
    setWindowTitle(HistoryImportMessages::UpdateTitle);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_what = new QLabel(this);
    m_what->setObjectName(QStringLiteral("lblSource"));
    m_receivedLabel = new QLabel(HistoryImportMessages::Received.arg(0), this);
    m_receivedLabel->setObjectName(QStringLiteral("lblReceived"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("barReceived"));
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 0);
    m_cancel = new QPushButton(HistoryImportMessages::CancelDownload, this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &DownloadProgressDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_what);
    layout->addWidget(m_receivedLabel);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    setMinimumWidth(360);

    m_download.setObserver(this);
}

DownloadProgressDialog::~DownloadProgressDialog()
{
    m_download.setObserver(nullptr);
    // If the window is still visible here, the base destructor hides it without reaching this
    // class's hideEvent(), so the cursor is popped by hand.
    if (m_arrowShown)
        QGuiApplication::restoreOverrideCursor();
}

QString DownloadProgressDialog::whatIsFetched(const QString &serverPath)
{
    if (serverPath == HistoryDownload::TextPath)
        return HistoryImportMessages::DownloadingText;
    const QString source = serverPath == HistoryDownload::FallbackDatabasePath ? HistoryImportMessages::FallbackSource
                                                                             : HistoryImportMessages::MainSource;
    return HistoryImportMessages::DownloadingDatabase.arg(source);
}

void DownloadProgressDialog::transferStarted(const QString &serverPath)
{
    m_received = 0;
    m_what->setText(HistoryImportMessages::Downloading.arg(whatIsFetched(serverPath)));
    m_receivedLabel->setText(HistoryImportMessages::Received.arg(0));
    // A range of 0 to 0 puts the bar in its busy state until a length is known, and drops the
    // scale of an earlier transfer.
    m_bar->setRange(0, 0);
    show();
}

void DownloadProgressDialog::bytesReceived(qint64 received, qint64 total)
{
    m_received = received;
    if (total > 0) {
        m_receivedLabel->setText(HistoryImportMessages::ReceivedOf.arg(received).arg(total));
        // The bar counts kilobytes, so that a large file still fits an int.
        m_bar->setRange(0, int(std::min<qint64>(total / 1024 + 1, std::numeric_limits<int>::max())));
        // A total of 500000 bytes gives the range 0 to 489, and 250000 received bytes give 244.
        // The added 1 keeps a total under 1024 bytes from producing 0 to 0, the busy state.
        m_bar->setValue(int(std::min<qint64>(received / 1024, m_bar->maximum())));
    } else {
        m_receivedLabel->setText(HistoryImportMessages::Received.arg(received));
    }
}

void DownloadProgressDialog::transferEnded()
{
    hide();
}

// Outside a transfer cancel() does nothing, and only the window closes.
void DownloadProgressDialog::reject()
{
    // Closing the window stops the transfer as the button does.
    m_download.cancel();
    QDialog::reject();
}

void DownloadProgressDialog::showEvent(QShowEvent *event)
{
    // The commands keep the hourglass while they work; over this window the
    // player needs the arrow to reach "取消".
    if (!m_arrowShown) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        m_arrowShown = true;
    }
    QDialog::showEvent(event);
}

void DownloadProgressDialog::hideEvent(QHideEvent *event)
{
    if (m_arrowShown) {
        QGuiApplication::restoreOverrideCursor();
        m_arrowShown = false;
    }
    QDialog::hideEvent(event);
}
