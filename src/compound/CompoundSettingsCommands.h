#pragma once

#include <QObject>

class CompoundWorkbenchWindow;
class PanelValues;

// "保存过滤设置(&S)" (Command7) and "调用过滤设置(&C)" (Command6) of the compound
// window: the 42 boxes of its range column as one row of `canshu` in
// filnum.mdb under a name, and back from the row chosen in FilterSettingsBrowser. Neither
// runs a filter or touches zuhef, the grid or the amount.
class CompoundSettingsCommands : public QObject
{
    Q_OBJECT

public:
    explicit CompoundSettingsCommands(CompoundWorkbenchWindow *window);

    // Command7. Cancel or an empty name stores nothing. True when a row was stored.
    bool saveSetting();
    // Command6. Closing the browser without a choice restores nothing. True
    // when a chosen row filled the boxes.
    bool loadSetting();

    // The boxes the map stores, as the window holds them now.
    PanelValues boxValues() const;

private:
    CompoundWorkbenchWindow *m_window;
};
