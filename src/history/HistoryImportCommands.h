#pragma once

#include "history/HistoryDownload.h"
#include "history/HistoryTextParser.h"
#include "platform/Dialogs.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class HistoryStore;
struct HistoryOutcome;
class QWidget;

// The main window's commands that bring the draw history in from outside:
// reading a history text whole or as an append, opening the profile's history
// text in the editor, and the two downloads. Each asks and tells the player
// through the Dialogs service and changes the history only through the
// HistoryStore; when it did, it emits historyChanged() (and returns true) so
// that the window refills its grid from the cache.
//
// A history that a command turned away stays exactly as it was, in the
// database and on the screen.
class HistoryImportCommands : public QObject
{
    Q_OBJECT

public:
    HistoryImportCommands(QWidget *window, HistoryStore &store, QObject *parent = nullptr);

    HistoryDownload &download() { return m_download; }

    // "<profile> 双色号码.TXT": the name the chosen text takes before it is read.
    QString workingTextName() const;

public Q_SLOTS:
    bool readWholeText();        // mnuRed, cmdRead: "整体读取历史号码文本(&R)"
    bool appendText();           // mnuRead: "追加读取历史号码文本(&D)"
    bool editText();             // mnuEdit: "选择修改历史号码文本(&E)"
    bool downloadText();         // mnuNew: "历史号码文本下载更新(&N)"
    bool downloadDatabase();     // mnuNewol, Command43: "历史号码网上在线更新(&L)"

Q_SIGNALS:
    // The stored history was replaced or extended; the analysis tables built
    // from the old one are out of date.
    void historyChanged();

private:
    enum class Reading { Whole, Append };

    bool importText(Reading reading);
    bool askOkCancel(const QString &text, const QString &title, Dialogs::Icon icon = Dialogs::Icon::None,
                     Dialogs::Buttons options = Dialogs::NoButton);
    bool confirmDownloaded(const QString &question, int draws, int newestIssue);
    std::optional<QString> chooseWorkingText();
    void makeBackupCopy(const QString &chosen) const;
    void offerToSetWorkingTextAside(const QString &working);
    QString setAsideName() const;
    std::optional<QStringList> linesOfWorkingText(const QString &path, bool *utf16);
    void showReadingProblem(const HistoryTextParser::Result &result);
    bool showStoreOutcome(const HistoryOutcome &outcome);
    bool serverIsUsable();
    void showDownloadFailure(const QString &detail);
    void removeQuietly(const QString &path) const;

    QPointer<QWidget> m_window;
    HistoryStore &m_store;
    HistoryDownload m_download;
};
