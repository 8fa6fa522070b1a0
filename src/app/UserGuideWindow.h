#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

// The user guide: the lines of Newuser.TXT, one tip at a time. The window
// lives from its first opening to the end of the program and reads the file
// once; hiding it keeps the tip shown, closing it starts the next opening at
// tip 1.
class UserGuideWindow : public QDialog
{
    Q_OBJECT

public:
    // Reads the guide text of the program folder.
    explicit UserGuideWindow(QWidget *parent = nullptr);

    // The main window's "使用说明(&T)": titled "使用说明", shown not modal.
    static UserGuideWindow *openUserGuide();

    // Appends the file's lines to the tips and steps to the next tip; false
    // when `path` is empty or no file can be read there.
    bool loadTips(const QString &path);
    // Shows tip CurrentTip; nothing when there are no tips.
    void displayCurrentTip();

    int tipCount() const { return int(m_tipList.size()); }
    int currentTip() const { return m_currentTip; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void showMissingFileMessage();
    void loadWindow();
    void stepToNextTip();
    void stepToPreviousTip();
    void refreshPosition();

    QStringList m_tipList;
    int m_currentTip = 0;
    bool m_loaded = false;
    QLabel *m_tipText = nullptr;
    QLabel *m_position = nullptr;
};
