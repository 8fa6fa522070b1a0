#pragma once

#include <QDialog>
#include <optional>

class DatabaseError;
class QMenu;
class QTableView;
class SavedSettings;
class SettingNamesModel;

// The browser of the saved filter settings of one panel: `frmFind` for the
// full-ticket windows (filnum.mdb), `frmFindR` for the red-only ones
// (filnumR.mdb), one design. One line per saved setting, by name; a
// double-click chooses that line's row and hides the browser, the close box
// chooses nothing. The right button offers `mnu` on the current line:
// "删除(&D)" (after a Yes/No naming the setting and how many rows bear the
// name) and "改名(&N)".
//
//     const std::optional<qint64> row = FilterSettingsBrowser::choose(window, settings, QStringLiteral("frmFind"));
class FilterSettingsBrowser : public QDialog
{
    Q_OBJECT

public:
    FilterSettingsBrowser(SavedSettings &settings, const QString &name, QWidget *parent = nullptr);

    // Shows a fresh browser modally: every showing starts with no choice.
    static std::optional<qint64> choose(QWidget *parent, SavedSettings &settings, const QString &name);

    // The row of the line double-clicked during this showing.
    std::optional<qint64> chosenRow() const { return m_chosen; }

    QTableView *grid() const { return m_grid; }
    QMenu *popup() const { return m_popup; }
    // The lines as listed: their count and the name in one of them.
    int lineCount() const;
    QString lineName(int line) const;

    // The list as the table now stands.
    void readList();
    // The popup's commands, on the current line.
    void deleteCurrent();
    void renameCurrent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int line);
    void popUp(const QPoint &globalPosition);
    void fitColumn();
    QString currentName() const;
    void reportFailure(const QString &what, const DatabaseError &error);

    SavedSettings &m_settings;
    SettingNamesModel *m_names = nullptr;
    QTableView *m_grid = nullptr;
    QMenu *m_popup = nullptr;
    std::optional<qint64> m_chosen;
};
