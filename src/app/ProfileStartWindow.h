#pragma once

#include <QList>
#include <QWidget>

class AppSession;
class LabelButton;
class MainWindowLauncher;
class QGroupBox;
class QListWidget;
class PasswordWindow;

// The start-up window: lists the profiles and creates, deletes and enters
// them. Entering a profile closes it and opens the main window.
class ProfileStartWindow : public QWidget
{
    Q_OBJECT

public:
    ProfileStartWindow(AppSession &session, MainWindowLauncher &mainWindow, QWidget *parent = nullptr);

    // List position of the selected profile, -1 when none is selected.
    int selectedPosition() const;

    void createProfile();
    void deleteSelectedProfile();
    void enterSelectedProfile();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildProductLabels();
    void buildProfileFrame();
    LabelButton *addLabelButton(const QString &objectName, const QString &text, int x, int y);
    void fillProfileList();
    void selectPosition(int position);
    void giveButtonsTheirBorder();
    bool passwordAccepted(const QString &storedPassword);
    void openMainWindow();
    void centreOnScreen();

    AppSession &m_session;
    MainWindowLauncher &m_mainWindow;
    QGroupBox *m_frame = nullptr;
    QListWidget *m_list = nullptr;
    QList<LabelButton *> m_buttons;
    PasswordWindow *m_login = nullptr;
};
