#pragma once

#include <QFont>
#include <QWidget>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

// The text preview of Print.txt, shown when the desktop's editor cannot open
// the file: the player prints it, changes its font or copies it from here.
class PrintPreviewWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PrintPreviewWindow(const QString &printFilePath, QWidget *parent = nullptr);

    // Opens a preview of the file, not modal; it deletes itself when closed.
    static PrintPreviewWindow *showPreview(const QString &printFilePath, QWidget *parent = nullptr);

    // The selection when there is one, else the whole text, in the viewer's font.
    void printTo(QPrinter &printer) const;
    QString textToPrint() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadFile(const QString &path);
    void buildControls();
    void printThroughDialog();
    void chooseFont();
    void copyWholeText();
    void showTextMenu(const QPoint &globalPosition);
    bool hasSelection() const;

    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_fontButton = nullptr;
    QPushButton *m_returnButton = nullptr;
    QMenu *m_textMenu = nullptr;
    QAction *m_copyAction = nullptr;
    QFont m_lastFont;
};
