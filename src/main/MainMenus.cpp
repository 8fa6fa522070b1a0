#include "main/MainMenus.h"

#include "data/SettingsStore.h"
#include "platform/LaterFeature.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

QString indexed(const QString &name, int index)
{
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

} // namespace

MainMenus::MainMenus(QMenuBar *bar)
{
    buildSelectionMenu(bar);
    buildSimulationMenu(bar);
    buildHistoryMenu(bar);
    buildWindowsMenu(bar);
    buildCombinationMenu(bar);
    buildUserMenu(bar);
    buildToolsMenu(bar);
    buildHelpMenu(bar);
    buildBankerPopup(bar);
}

QAction *MainMenus::action(const QString &name) const
{
    return m_actions.value(name);
}

QMenu *MainMenus::menu(const QString &name) const
{
    return m_menus.value(name);
}

void MainMenus::remember(const QString &name, QAction *action)
{
    action->setObjectName(name);
    m_actions.insert(name, action);
    m_ordered.append(action);
}

QMenu *MainMenus::addMenu(QMenuBar *bar, const QString &name, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(name);
    m_menus.insert(name, menu);
    remember(name, menu->menuAction());
    return menu;
}

QMenu *MainMenus::addSubmenu(QMenu *parent, const QString &name, const QString &caption)
{
    QMenu *menu = parent->addMenu(caption);
    menu->setObjectName(name);
    m_menus.insert(name, menu);
    remember(name, menu->menuAction());
    return menu;
}

QAction *MainMenus::addEntry(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    remember(name, action);
    return action;
}

QAction *MainMenus::addLater(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = addEntry(menu, name, caption);
    LaterFeature::mark(action);
    return action;
}

QAction *MainMenus::addTickable(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = addLater(menu, name, caption);
    action->setCheckable(true);
    return action;
}

void MainMenus::tickOnly(const QStringList &group, const QString &name)
{
    for (const QString &entry : group)
        if (QAction *item = action(entry))
            item->setChecked(entry == name);
}

QStringList MainMenus::stabilityEntries()
{
    return {QStringLiteral("meuSpd1"), QStringLiteral("meuSpd2"), QStringLiteral("meuSpd3"),
            QStringLiteral("meuSpd4"), QStringLiteral("meuSpd5"), QStringLiteral("meuSpd6"),
            QStringLiteral("meuSpd7"), QStringLiteral("meuSpd9"), QStringLiteral("meuSpd10"),
            QStringLiteral("meuSpd8")};
}

QList<int> MainMenus::stabilityValues()
{
    return {50, 100, 200, 400, 600, 800, 1000, 1500, 2500, InfiniteStability};
}

QStringList MainMenus::redPoolEntries()
{
    QStringList names;
    for (int pool = 28; pool <= 38; ++pool)
        names.append(indexed(QStringLiteral("meuS"), pool));
    return names;
}

QStringList MainMenus::bluePoolEntries()
{
    QStringList names;
    for (int pool = 12; pool <= 18; ++pool)
        names.append(indexed(QStringLiteral("mnuBlue"), pool));
    return names;
}

QStringList MainMenus::pickSizeEntries()
{
    QStringList names;
    for (int size = 6; size <= 16; ++size)
        names.append(indexed(QStringLiteral("meuDanxuan"), size));
    return names;
}

void MainMenus::buildSelectionMenu(QMenuBar *bar)
{
    QMenu *menu = addMenu(bar, QStringLiteral("mnuSelect"), QStringLiteral("选号管理(&T)"));
    addLater(menu, QStringLiteral("mnuCall"), QStringLiteral("调用历史选号号码(&C)"));
    addLater(menu, QStringLiteral("mnuSave"), QStringLiteral("保存该次选号号码(&S)"));
    addLater(menu, QStringLiteral("mnuCallAdd"), QStringLiteral("添加历史选号号码(&A)"));
    menu->addSeparator();
    const struct
    {
        const char *menuName;
        const char *caption;
        const char *suffix;
    } pickers[] = {{"mnuRedPick", "红球概率遗漏选号(&R)", ""}, {"mnuBluePick", "蓝球概率遗漏选号(&B)", "B"}};
    for (const auto &picker : pickers) {
        QMenu *sub = addSubmenu(menu, QString::fromLatin1(picker.menuName), QString::fromUtf8(picker.caption));
        const QString suffix = QString::fromLatin1(picker.suffix);
        addLater(sub, QStringLiteral("mnuHihg") + suffix, QStringLiteral("选择多个高频号码(&H)"));
        addLater(sub, QStringLiteral("mnuLow") + suffix, QStringLiteral("选择多个低频号码(&L)"));
        sub->addSeparator();
        addLater(sub, QStringLiteral("mnuYHigh") + suffix, QStringLiteral("选择遗漏高次号码(&I)"));
        addLater(sub, QStringLiteral("mnuYLow") + suffix, QStringLiteral("选择遗漏低次号码(&W)"));
        menu->addSeparator();
    }
    addLater(menu, QStringLiteral("mnusltmoban"), QStringLiteral("选号模板设置功能(&M)"));
}

void MainMenus::buildSimulationMenu(QMenuBar *bar)
{
    QMenu *menu = addMenu(bar, QStringLiteral("meuCol"), QStringLiteral("摇奖控制(&O)"));
    // The simulation enables them once a selection can be simulated.
    addEntry(menu, QStringLiteral("meuSta"), QStringLiteral("开始(&S)"))->setEnabled(false);
    addEntry(menu, QStringLiteral("meuSup"), QStringLiteral("暂停(&P)"))->setEnabled(false);
    addEntry(menu, QStringLiteral("meuRst"), QStringLiteral("重置(&Z)"))->setEnabled(false);
    menu->addSeparator();
    QMenu *stability = addSubmenu(menu, QStringLiteral("meuSpd"), QStringLiteral("稳定系数(&T)"));
    const QStringList captions = {QStringLiteral("50(&N)"),   QStringLiteral("100(&O)"),  QStringLiteral("200(&R)"),
                                  QStringLiteral("400(&U)"),  QStringLiteral("600(&E)"),  QStringLiteral("800(&I)"),
                                  QStringLiteral("1000(&H)"), QStringLiteral("1500(&V)"), QStringLiteral("2500(&W)"),
                                  QStringLiteral("无穷大(&Y)")};
    const QStringList names = stabilityEntries();
    for (int i = 0; i < names.size(); ++i)
        addEntry(stability, names.at(i), captions.at(i))->setCheckable(true);
}

void MainMenus::buildHistoryMenu(QMenuBar *bar)
{
    QMenu *menu = addMenu(bar, QStringLiteral("mnuHolmag"), QStringLiteral("历史管理(&I)"));
    addEntry(menu, QStringLiteral("mnuNew"), QStringLiteral("历史号码文本下载更新(&N)"));
    addEntry(menu, QStringLiteral("mnuNewol"), QStringLiteral("历史号码网上在线更新(&L)"));
    menu->addSeparator();
    addEntry(menu, QStringLiteral("mnuLsApp"), QStringLiteral("手工追加最新历史号码(&A)"));
    addEntry(menu, QStringLiteral("mnuRed"), QStringLiteral("整体读取历史号码文本(&R)"));
    addEntry(menu, QStringLiteral("mnuRead"), QStringLiteral("追加读取历史号码文本(&P)"));
    addEntry(menu, QStringLiteral("mnuEdit"), QStringLiteral("选择修改历史号码文本(&E)"));
    menu->addSeparator();
    addEntry(menu, QStringLiteral("mnuDelast"), QStringLiteral("删除上次历史号码(&D)"));
    addEntry(menu, QStringLiteral("meuCln"), QStringLiteral("清空历史号码列表(&C)"));
}

void MainMenus::buildWindowsMenu(QMenuBar *bar)
{
    QMenu *menu = addMenu(bar, QStringLiteral("meuWid"), QStringLiteral("功能窗口(&D)"));
    addEntry(menu, QStringLiteral("mnuSy"), QStringLiteral("历史分析(&S)"));
    menu->addSeparator();
    addEntry(menu, QStringLiteral("meuRepot"), QStringLiteral("盈亏报告(&R)"));
    // The simulation enables it once it has a result.
    addEntry(menu, QStringLiteral("meuAgarr"), QStringLiteral("摇奖排列组合(&A)"))->setEnabled(false);
    menu->addSeparator();
    const QList<std::pair<const char *, const char *>> prizeChecks = {
        {"mnuzhInq", "6红+1蓝组合中奖查询(&I)"},  {"mnuXzInq", "6红+1蓝旋转中奖查询(&X)"},
        {"mnuWbInq", "6红+1蓝文本组合查询(&W)"},  {"mnuMbInq", "6红+1蓝模板中奖查询(&M)"},
        {"mnuzhInqR", "6红球组合中奖查询(&U)"},   {"mnuXzInqR", "6红球旋转中奖查询(&Z)"},
        {"mnuWbInqR", "6红球文本中奖查询(&B)"},   {"mnuMbInqR", "6红球模板中奖查询(&E)"},
        {"mnufsInq", "7红球复式中奖查询(&Q)"}};
    for (const auto &[name, caption] : prizeChecks)
        addEntry(menu, QString::fromLatin1(name), QString::fromUtf8(caption));
    menu->addSeparator();
    addEntry(menu, QStringLiteral("mnuCallfd"), QStringLiteral("调用上次复选/胆拖 6红+1蓝  组合排列"));
    addEntry(menu, QStringLiteral("mnuCallfdr"), QStringLiteral("调用上次复选/胆拖 6红球单式组合排列"));
    addEntry(menu, QStringLiteral("mnuCallRote"), QStringLiteral("调用上次旋转矩阵 6红+1蓝  组合排列"));
    addEntry(menu, QStringLiteral("mnuCallRoteR"), QStringLiteral("调用上次旋转矩阵 6红球单式组合排列"));
    addEntry(menu, QStringLiteral("mnuCallfdf"), QStringLiteral("调用上次复选/胆拖 7红球复式组合排列"));
    menu->addSeparator();
    addEntry(menu, QStringLiteral("mnuCallZhmbR"), QStringLiteral("调用 6红球 组号模板功能"));
    addEntry(menu, QStringLiteral("mnuCallZhmb"), QStringLiteral("调用6红+1蓝组号模板功能"));
    menu->addSeparator();
    addEntry(menu, QStringLiteral("mnuRdtxtR"), QStringLiteral("读取6红球组号文本过滤(&T)"));
    addEntry(menu, QStringLiteral("mnuCatxtR"), QStringLiteral("调用6红球已读文本过滤(&Y)"));
    addEntry(menu, QStringLiteral("mnuRdtxt"), QStringLiteral("读取6红+1蓝组号文本过滤(&D)"));
    addEntry(menu, QStringLiteral("mnuCatxt"), QStringLiteral("调用6红+1蓝已读文本过滤(&C)"));
}

void MainMenus::buildCombinationMenu(QMenuBar *bar)
{
    QMenu *menu = addMenu(bar, QStringLiteral("mnuSl"), QStringLiteral("组号方式(&M)"));
    QMenu *multi = addSubmenu(menu, QStringLiteral("meuAgn"), QStringLiteral("红球摇奖复选选择（6红+1蓝排列）(&M)"));
    addEntry(multi, QStringLiteral("mnuMilt"), QStringLiteral("多注单选摇奖设置(&M)"));
    multi->addSeparator();
    const QStringList sizeCaptions = {
        QStringLiteral("6数单选(&L)"),  QStringLiteral("7数复选(&S)"),  QStringLiteral("8数复选(&E)"),
        QStringLiteral("9数复选(&N)"),  QStringLiteral("10数复选(&T)"), QStringLiteral("11数复选(&O)"),
        QStringLiteral("12数复选(&W)"), QStringLiteral("13数复选(&R)"), QStringLiteral("14数复选(&F)"),
        QStringLiteral("15数复选(&I)"), QStringLiteral("16数复选(&X)")};
    const QStringList sizes = pickSizeEntries();
    for (int i = 0; i < sizes.size(); ++i)
        addTickable(multi, sizes.at(i), sizeCaptions.at(i));

    QMenu *banker = addSubmenu(menu, QStringLiteral("mnuDantuo"), QStringLiteral("红球摇奖胆拖选择（6红+1蓝排列）(&T)"));
    const QString dragKeys = QStringLiteral("OWRFVXSINTELHUBZ");
    for (int count = 1; count <= 16; ++count)
        addTickable(banker, indexed(QStringLiteral("mnuDtuo"), count),
                    QStringLiteral("%1拖(&%2)").arg(count).arg(dragKeys.at(count - 1)));
    // Only marked bankers make the banker/drag picks available.
    LaterFeature::mark(banker->menuAction());
    menu->addSeparator();

    const QList<std::pair<const char *, const char *>> wheels = {
        {"mnuRt", "红球基本旋转矩阵（6红+1蓝排列）(&R)"},   {"mnuExra", "红球扩展旋转矩阵（6红+1蓝排列）(&E)"},
        {"mnuQnjz", "红球超级旋转矩阵（6红+1蓝排列）(&A)"}, {"mnuDtxj", "红球胆拖旋转矩阵（6红+1蓝排列）(&D)"},
        {"mnuFuxj", "红球复7式旋转矩阵（7红+1蓝排列）(&F)"}};
    for (const auto &[name, caption] : wheels) {
        QMenu *wheel = addSubmenu(menu, QString::fromLatin1(name), QString::fromUtf8(caption));
        // Only marked bankers open the banker/drag wheels; WheelMenus fills them all.
        if (qstrcmp(name, "mnuDtxj") == 0)
            wheel->menuAction()->setEnabled(false);
    }
    menu->addSeparator();
    // The selection enables them each time the menu opens.
    addEntry(menu, QStringLiteral("mnuLst"), QStringLiteral("红球复选组合排列（6红+1蓝排列）(&L)"))->setEnabled(false);
    addEntry(menu, QStringLiteral("mnuDtlst"), QStringLiteral("红球胆拖组合排列（6红+1蓝排列）(&S)"))->setEnabled(false);
    menu->addSeparator();
    addEntry(menu, QStringLiteral("mnu8Lst"), QStringLiteral("红球复选7复式排列（7红球排列）(&G)"))->setEnabled(false);
    addEntry(menu, QStringLiteral("mnuDt8lst"), QStringLiteral("红球胆拖7复式排列（7红球排列）(&H)"))->setEnabled(false);
}

void MainMenus::buildUserMenu(QMenuBar *bar)
{
    QMenu *menu = addMenu(bar, QStringLiteral("mnuUserset"), QStringLiteral("用户设置(&U)"));
    addEntry(menu, QStringLiteral("mnuName"), QStringLiteral("用户名设置(&N)"));
    menu->addSeparator();
    QMenu *rules = addSubmenu(menu, QStringLiteral("meuBit"), QStringLiteral("彩票规则(&G)"));
    const QString redKeys = QStringLiteral("EIYOTHFVSNG");
    for (int pool = 28; pool <= 38; ++pool)
        addTickable(rules, indexed(QStringLiteral("meuS"), pool),
                    QStringLiteral("红球%1选6(&%2)").arg(pool).arg(redKeys.at(pool - 28)));
    rules->addSeparator();
    const QString blueKeys = QStringLiteral("WRUCXDB");
    for (int pool = 12; pool <= 18; ++pool)
        addTickable(rules, indexed(QStringLiteral("mnuBlue"), pool),
                    QStringLiteral("蓝球%1选1(&%2)").arg(pool).arg(blueKeys.at(pool - 12)));
    menu->addSeparator();
    addEntry(menu, QStringLiteral("meuPlc"), QStringLiteral("中奖规则(&P)"));
    menu->addSeparator();
    addEntry(menu, QStringLiteral("mnuPtset"), QStringLiteral("打印设置(&R)"));
}

void MainMenus::buildToolsMenu(QMenuBar *bar)
{
    QMenu *menu = addMenu(bar, QStringLiteral("mnuBoun"), QStringLiteral("附赠工具(&B)"));
    addEntry(menu, QStringLiteral("mnuYsfx"), QStringLiteral("运势分析(&S)"));
    menu->addSeparator();
    QMenu *updates = addSubmenu(menu, QStringLiteral("mnuSerpdt"), QStringLiteral("软件更新(&N)"));
    // The download sites are settings of the installation, captions included.
    const SettingsStore store = SettingsStore::profileList();
    for (int site = 1; site <= 3; ++site) {
        const QString caption = store.value(QStringLiteral("Option"), QStringLiteral("Download%1Name").arg(site),
                                            QStringLiteral("下载站点%1").arg(site));
        addEntry(updates, indexed(QStringLiteral("mnuDown"), site), caption);
    }
}

void MainMenus::buildHelpMenu(QMenuBar *bar)
{
    QMenu *menu = addMenu(bar, QStringLiteral("meuHlp"), QStringLiteral("帮助说明(&H)"));
    addEntry(menu, QStringLiteral("meuHelp"), QStringLiteral("帮助文档(&H)"));
    addEntry(menu, QStringLiteral("meuDtl"), QStringLiteral("使用说明(&T)"));
    addEntry(menu, QStringLiteral("meuAbt"), QStringLiteral("关于软件(&B)"));
    menu->addSeparator();
    addEntry(menu, QStringLiteral("mnuCont"), QStringLiteral("联系作者(&C)"));
    addEntry(menu, QStringLiteral("mnuMsg"), QStringLiteral("给我留言(&L)"));
    addEntry(menu, QStringLiteral("mnuPage"), QStringLiteral("软件服务网站(&P)"));
}

void MainMenus::buildBankerPopup(QMenuBar *bar)
{
    QMenu *popup = addMenu(bar, QStringLiteral("mnuDt"), QStringLiteral("胆拖模式"));
    popup->menuAction()->setVisible(false);
    addLater(popup, QStringLiteral("mnuDan"), QStringLiteral("胆-选择/取消"));
}
