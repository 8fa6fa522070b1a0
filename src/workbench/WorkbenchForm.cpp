#include "workbench/WorkbenchForm.h"

#include "data/PanelFields.h"

#include <QHash>

namespace {

const QString AcValue = QStringLiteral("复杂度AC值");

QList<WorkbenchForm> buildForms()
{
    using F = WorkbenchForm;
    constexpr quint32 multiPick = F::GeneratesOnLoad | F::DrawsProgress | F::TakesTicketList;
    constexpr quint32 bankerDrag = F::GeneratesOnLoad | F::DrawsProgress;
    constexpr quint32 wheel = F::GeneratesOnLoad | F::GridByNumbers;
    const CombinationBallSet full = CombinationBallSet::fullTicket();
    const CombinationBallSet red = CombinationBallSet::redOnly();
    return {
        {QStringLiteral("GAgan"), full, WorkbenchSource::MultiPick, QStringLiteral("zuhe"), multiPick,
         QStringLiteral("数字复杂度")},
        {QStringLiteral("Gdanagan"), full, WorkbenchSource::BankerDrag, QStringLiteral("zuhe"), bankerDrag, AcValue},
        {QStringLiteral("GAganRote"), full, WorkbenchSource::Wheel, QStringLiteral("zuheRote"), wheel, AcValue},
        {QStringLiteral("GAganMb"), full, WorkbenchSource::LastTable, QStringLiteral("zuhe"), 0, AcValue},
        {QStringLiteral("GAganRead"), full, WorkbenchSource::TextList, QStringLiteral("zuheRead"), 0, AcValue},
        {QStringLiteral("GAganZhMb"), full, WorkbenchSource::GroupTemplate, QStringLiteral("zuheMoban"),
         F::ClearsGroupTemplate, AcValue},
        {QStringLiteral("GAganRoteMb"), full, WorkbenchSource::LastWheelTable, QStringLiteral("zuheRote"),
         F::GridByNumbers, AcValue},
        {QStringLiteral("GAganR"), red, WorkbenchSource::MultiPick, QStringLiteral("zuheR"), multiPick, AcValue},
        {QStringLiteral("GdanaganR"), red, WorkbenchSource::BankerDrag, QStringLiteral("zuheR"), bankerDrag, AcValue},
        {QStringLiteral("GAganRoteR"), red, WorkbenchSource::Wheel, QStringLiteral("zuheRoteR"), wheel, AcValue},
        {QStringLiteral("GAganRMb"), red, WorkbenchSource::LastTable, QStringLiteral("zuheR"), 0, AcValue},
        {QStringLiteral("GAganReadR"), red, WorkbenchSource::TextList, QStringLiteral("zuheReadR"), 0, AcValue},
        {QStringLiteral("GAganZhMbR"), red, WorkbenchSource::GroupTemplate, QStringLiteral("zuheMobanR"),
         F::ClearsGroupTemplate, AcValue},
        {QStringLiteral("GAganRoteRMb"), red, WorkbenchSource::LastWheelTable, QStringLiteral("zuheRoteR"),
         F::GridByNumbers, AcValue},
    };
}

} // namespace

DatabaseKind WorkbenchForm::databaseKind() const
{
    return redOnly() ? DatabaseKind::WorkbenchRedOnly : DatabaseKind::Workbench;
}

QString WorkbenchForm::databaseFile() const
{
    return Schemas::of(databaseKind()).templateFile;
}

WorkbenchTexts WorkbenchForm::texts() const
{
    if (redOnly())
        return {QStringLiteral("全部反选(&U)"), QStringLiteral("上次过滤反选(&R)"),
                QStringLiteral("最值查询（出现概率最大的若干个参数）"), QStringLiteral("参数过滤项"),
                QStringLiteral("多参整合滤"), QStringLiteral("Option42"), QStringLiteral("frmFindR"),
                QStringLiteral("所有参数检索")};
    return {QStringLiteral("全部组号反选(&U)"), QStringLiteral("上一步过滤反选(&R)"),
            QStringLiteral("最值查询(出现概率最大的若干个参数)"), QStringLiteral("参数过滤项设置"),
            QStringLiteral("多参整合滤选择"),
            source == WorkbenchSource::GroupTemplate ? QStringLiteral("Option43") : QStringLiteral("Option143"),
            QStringLiteral("frmFind"), QStringLiteral("所有参数检索:")};
}

const PanelFields &WorkbenchForm::panelFields() const
{
    return PanelFields::of(redOnly());
}

QString WorkbenchForm::countCaption(qint64 survivors)
{
    return QStringLiteral("复选组合情况排列总表（每页至多显示10000注，双击任意注可删除）   合计：%1注").arg(survivors);
}

const QList<WorkbenchForm> &WorkbenchForm::all()
{
    static const QList<WorkbenchForm> forms = buildForms();
    return forms;
}

const WorkbenchForm *WorkbenchForm::find(const QString &name)
{
    for (const WorkbenchForm &form : all())
        if (form.name == name)
            return &form;
    return nullptr;
}

const WorkbenchForm &WorkbenchForm::generating(WorkbenchSource source, bool withBlue)
{
    for (const WorkbenchForm &form : all())
        if (form.source == source && form.ballSet.hasBlue == withBlue)
            return form;
    Q_ASSERT_X(false, "WorkbenchForm::generating", "no such window");
    return all().front();
}
