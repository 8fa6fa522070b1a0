#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: the product lines, the version, the service site and the
// system information.
class AboutWindow : public QDialog
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *parent = nullptr);

    // Shows the about box, not modal; it deletes itself when closed.
    static AboutWindow *showAbout(QWidget *parent = nullptr);

    // "版本 " and major.minor.revision of this build.
    static QString versionLine();
    // The service site kept in the profile list's settings; empty when none is set.
    static QString serviceSite();
    // What the system tells of itself, one fact a line; empty when it tells nothing.
    static QString systemInformation();

    void startSystemInformation();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void openServiceSite();

    QString m_site;
    QLabel *m_siteLabel = nullptr;
};
