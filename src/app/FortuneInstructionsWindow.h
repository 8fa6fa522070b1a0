#pragma once

#include <QDialog>

class QLabel;

// The fortune tool's instructions: a fixed description and the version, in a
// window without a title bar that any key or click closes.
class FortuneInstructionsWindow : public QDialog
{
    Q_OBJECT

public:
    explicit FortuneInstructionsWindow(QWidget *parent = nullptr);

    // Shown not modal; deleted when closed, it keeps no state.
    static FortuneInstructionsWindow *showInstructions(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QLabel *addLabel(const QString &name, const QString &text);

    QWidget *m_frame = nullptr;
    QLabel *m_logo = nullptr;
};
