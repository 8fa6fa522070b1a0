#pragma once

#include <QObject>
#include <QString>

class WorkbenchWindow;
struct SettingLoad;

// The saved filter settings of a workbench window: "保存过滤设置(&V)"
// (Command7) stores the panel under a name the player types, "调用过滤设置(&C)"
// (Command6) shows the ball set's browser and fills the panel from the row
// chosen there. Neither runs a filter or touches the combination table. The
// window builds one and keeps it for its life; both buttons lose their
// "later" mark.
class SettingsCommands : public QObject
{
    Q_OBJECT

public:
    explicit SettingsCommands(WorkbenchWindow *window);

    // Command7. True when a row was stored; Cancel stores nothing, and an
    // emptied name is refused with a message and asked for again.
    bool saveSetting();
    // Command6. True when a chosen row filled the panel.
    bool loadSetting();

    // Fills the panel: the statistics mode with its look, then each control.
    void apply(const SettingLoad &load);

    static inline const QString SavePrompt = QStringLiteral("请输入本次的过滤设置名字：");
    static inline const QString SaveTitle = QStringLiteral("过滤设置保存");
    static inline const QString SavePrefix = QStringLiteral("过滤设置保存于");
    static inline const QString EmptyNameText = QStringLiteral("过滤设置的名字不能为空，请重新输入。");

private:
    void connectCommand(const QString &name, bool (SettingsCommands::*command)());
    void reportFailure(const QString &what, const QString &message);

    WorkbenchWindow *m_window;
};
