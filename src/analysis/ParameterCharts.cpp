#include "analysis/ParameterCharts.h"

namespace {

using Description = ParameterChartDescription;
using Surface = ParameterChartDescription::Surface;
using Label = ParameterChartDescription::Label;

const QColor Green(0, 255, 0);
const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);

// Runs in y from the top edge, every second unit.
LevelRun every2(double first, double last, const QColor &colour)
{
    return LevelRun{first, last, 2, colour, false};
}

// The count charts of height 6 or 7: green where the value is even, white where odd.
QList<LevelRun> countLevels(double height)
{
    const bool evenHeight = int(height) % 2 == 0;
    return {every2(2, 6, evenHeight ? Green : White), every2(1, 5, evenHeight ? White : Green)};
}

Label label(const QString &name, const QString &text, QRect twips, bool vertical = false, double points = 9)
{
    return Label{name, text, twips, vertical, points, QColor()};
}

// A value of the scale beside a picture, in small digits.
Label scaleLabel(const QString &name, const QString &text, QRect twips)
{
    return Label{name, text, twips, false, 8, QColor()};
}

// The scale right of a picture: its top value and 0 at its bottom.
void addScale(Description &description, const Surface &surface, const QString &topName, const QString &topText,
              const QString &bottomName)
{
    const QRect &box = surface.twips;
    const int left = box.right() + 1 + 30;
    description.labels.append(scaleLabel(topName, topText, QRect(left, box.top(), 11880 - left, 255)));
    description.labels.append(
        scaleLabel(bottomName, QStringLiteral("0"), QRect(left, box.bottom() + 1 - 255, 11880 - left, 255)));
}

// A chart of the stacks of counts: the picture, its title on the left and
// its scale on the right.
void addStackedChart(Description &description, const Surface &surface, const QString &titleName,
                     const QString &title, const QString &topName, const QString &bottomName)
{
    description.surfaces.append(surface);
    const QRect &box = surface.twips;
    description.labels.append(label(titleName, title, QRect(240, box.top(), 375, box.height()), true));
    addScale(description, surface, topName, QString::number(int(surface.height)), bottomName);
}

} // namespace

namespace ParameterCharts {

ParameterChartDescription standardParameters(int redMax)
{
    Description d;
    d.formName = QStringLiteral("frmTec");
    d.caption = QStringLiteral("参数参考分析（鼠标右键可以选择打印）");
    d.clientTwips = QSize(11880, 8505);
    const double sumHeight = 7 * redMax - 21;
    Surface sum{QStringLiteral("Picture1"), QRect(840, 0, 10560, 2280), sumHeight, QStringLiteral("Znum"),
                QStringLiteral("ZnumB"),
                {LevelRun{10, sumHeight, 20, White, true}, LevelRun{0, sumHeight, 20, Green, true}}};
    sum.click = Description::Click::OpenSumChart;
    sum.pointer = Description::Pointer::Magnifier;
    sum.toolTip = QStringLiteral("单击左键将会得到本图带坐标的放大效果");
    const QList<std::tuple<QString, QString, QString, double, QString, QString, QString, QString>> counts = {
        {QStringLiteral("Picture5"), QStringLiteral("Cnum"), QStringLiteral("CnumB"), 7, QStringLiteral("Label13"),
         QStringLiteral("与上期重号个数"), QStringLiteral("Label14(1)"), QStringLiteral("Label15(1)")},
        {QStringLiteral("Picture4"), QStringLiteral("Lnum"), QString(), 6, QStringLiteral("Label4"),
         QStringLiteral("连顺号个数"), QStringLiteral("Label11"), QStringLiteral("Label12")},
        {QStringLiteral("Picture6"), QStringLiteral("Lxnum"), QString(), 6, QStringLiteral("Label16"),
         QStringLiteral("最大顺阶次"), QStringLiteral("Label7(5)"), QStringLiteral("Label7(4)")},
        {QStringLiteral("Picture2"), QStringLiteral("Modenum"), QString(), 6, QStringLiteral("Label3"),
         QStringLiteral("个位同号个数"), QStringLiteral("Label14(0)"), QStringLiteral("Label15(0)")},
    };
    d.surfaces.append(sum);
    d.labels.append(label(QStringLiteral("Label1"), QStringLiteral("最近百次历史号总和"), QRect(30, 0, 375, 2280), true));
    d.labels.append(label(QStringLiteral("Label2"), QStringLiteral("刻度单位为5"), QRect(420, 0, 375, 2280), true));
    addScale(d, sum, QStringLiteral("Label6"), QString::number(int(sumHeight)), QStringLiteral("Label5"));
    int top = 2385;
    for (const auto &[name, column, twin, height, titleName, title, topName, bottomName] : counts) {
        addStackedChart(d, Surface{name, QRect(840, top, 10560, 1425), height, column, twin, countLevels(height)},
                        titleName, title, topName, bottomName);
        top += 1545;
    }
    return d;
}

ParameterChartDescription basicProperties()
{
    Description d;
    d.formName = QStringLiteral("Frmtec1");
    d.caption = QStringLiteral("历史号码基本特性走势（鼠标右键可以选择打印）");
    d.clientTwips = QSize(11880, 8505);
    d.drawsOnEveryActivation = true;
    const QList<std::tuple<QString, QString, QString, QString, QString, QString, QString>> charts = {
        {QStringLiteral("Picture1"), QStringLiteral("Bignum"), QString(), QStringLiteral("Label1(2)"),
         QStringLiteral("个位大数个数"), QStringLiteral("Label2(0)"), QStringLiteral("Label2(4)")},
        {QStringLiteral("Picture2"), QStringLiteral("Smlnum"), QString(), QStringLiteral("Label1(3)"),
         QStringLiteral("个位小数个数"), QStringLiteral("Label2(1)"), QStringLiteral("Label2(5)")},
        {QStringLiteral("Picture6"), QStringLiteral("Mornum"), QStringLiteral("MornumB"), QStringLiteral("Label1(5)"),
         QStringLiteral("大数个数走势"), QStringLiteral("Label2(2)"), QStringLiteral("Label2(6)")},
        {QStringLiteral("Picture5"), QStringLiteral("Ltlnum"), QStringLiteral("LtlnumB"), QStringLiteral("Label1(4)"),
         QStringLiteral("小数个数走势"), QStringLiteral("Label2(3)"), QStringLiteral("Label2(7)")},
        {QStringLiteral("Picture3"), QStringLiteral("Jnum"), QStringLiteral("JnumB"), QStringLiteral("Label1(0)"),
         QStringLiteral("奇数个数走势"), QStringLiteral("Label2(11)"), QStringLiteral("Label2(9)")},
        {QStringLiteral("Picture4"), QStringLiteral("Onum"), QStringLiteral("OnumB"), QStringLiteral("Label1(1)"),
         QStringLiteral("偶数个数走势"), QStringLiteral("Label2(10)"), QStringLiteral("Label2(8)")},
    };
    int top = 60;
    for (const auto &[name, column, twin, titleName, title, topName, bottomName] : charts) {
        addStackedChart(d,
                        Surface{name, QRect(840, top, 10560, 1275), 7, column, twin,
                                {every2(1, 5, Green), every2(2, 6, White)}},
                        titleName, title, topName, bottomName);
        top += 1405;
    }
    return d;
}

ParameterChartDescription acValue()
{
    Description d;
    d.formName = QStringLiteral("frmTec2");
    d.caption = QStringLiteral("数字复杂度AC值历史走势（鼠标右键可以选择打印）");
    d.clientTwips = QSize(11880, 8505);
    d.surfaces.append(Surface{QStringLiteral("Picture4"), QRect(120, 240, 11535, 8055), 15, QStringLiteral("Fcodp"),
                              QString(), {every2(1, 15, White), every2(2, 14, Red)}});
    Label title = label(QStringLiteral("Label2"), QStringLiteral("最近百次开奖号码复杂度走势图:"), QRect(120, 0, 6015, 240));
    title.colour = QColor(0, 0, 128);
    d.labels.append(title);
    d.labels.append(scaleLabel(QStringLiteral("Label6"), QStringLiteral("15"), QRect(11670, 200, 210, 255)));
    d.labels.append(scaleLabel(QStringLiteral("Label5(2)"), QStringLiteral("10"), QRect(11670, 2866, 210, 255)));
    d.labels.append(scaleLabel(QStringLiteral("Label5(1)"), QStringLiteral("5"), QRect(11670, 5532, 210, 255)));
    d.labels.append(scaleLabel(QStringLiteral("Label5(0)"), QStringLiteral("0"), QRect(11670, 8200, 210, 255)));
    return d;
}

ParameterChartDescription gapsAndSums(int redMax)
{
    Description d;
    d.formName = QStringLiteral("frmTec3");
    d.caption = QStringLiteral("轴距与和数走势（鼠标右键可以选择打印）");
    d.clientTwips = QSize(11880, 8595);
    const QList<LevelRun> levels = {every2(2, redMax, White), every2(1, redMax, Green)};
    d.surfaces.append(Surface{QStringLiteral("Picture1"), QRect(840, 0, 10815, 2505), double(redMax),
                              QStringLiteral("Mxzounum"), QString(), levels});
    d.surfaces.append(Surface{QStringLiteral("Picture2"), QRect(840, 2640, 10815, 2535), double(redMax),
                              QStringLiteral("Apzounum"), QString(), levels});
    d.surfaces.append(Surface{QStringLiteral("Picture3"), QRect(840, 5280, 10815, 1695), 9, QStringLiteral("Sumgwnum"),
                              QStringLiteral("SumgwnumB"), levels});
    Surface pulse{QStringLiteral("Picture4"), QRect(840, 7080, 10815, 1410), 1.2, QStringLiteral("Sumjonum"),
                  QStringLiteral("SumjonumB"), {}};
    pulse.series = Description::Series::ParityPulse;
    d.surfaces.append(pulse);
    d.labels.append(label(QStringLiteral("Label3"), QStringLiteral("最大差值走势"), QRect(240, 480, 375, 1935), true, 10.5));
    d.labels.append(label(QStringLiteral("Label9"), QStringLiteral("首尾差值走势"), QRect(240, 3240, 375, 1935), true, 10.5));
    d.labels.append(label(QStringLiteral("Label1"), QStringLiteral("和数个位数走势"), QRect(240, 5400, 375, 1695), true, 10.5));
    d.labels.append(label(QStringLiteral("Label2"), QStringLiteral("和数奇偶脉冲"), QRect(240, 7200, 375, 1395), true, 10.5));
    const QList<std::tuple<QString, QString, int>> scale = {
        {QStringLiteral("Label7(5)"), QString::number(redMax), 0},
        {QStringLiteral("Label5"), QStringLiteral("0"), 2400},
        {QStringLiteral("Label7(2)"), QString::number(redMax), 2640},
        {QStringLiteral("Label8"), QStringLiteral("0"), 5040},
        {QStringLiteral("Label7(0)"), QStringLiteral("9"), 5280},
        {QStringLiteral("Label7(3)"), QStringLiteral("5"), 5940},
        {QStringLiteral("Label4"), QStringLiteral("0"), 6840},
        {QStringLiteral("Label6"), QStringLiteral("奇"), 7080},
        {QStringLiteral("Label7(1)"), QStringLiteral("偶"), 8280},
    };
    for (const auto &[name, text, top] : scale)
        d.labels.append(scaleLabel(name, text, QRect(11670, top, 210, 255)));
    return d;
}

ParameterChartDescription zoneCounts()
{
    Description d;
    d.formName = QStringLiteral("frmTec4");
    d.caption = QStringLiteral("区间分布（鼠标右键可以选择打印）");
    d.clientTwips = QSize(11880, 8505);
    const QList<std::tuple<QString, int, QString, QString, int, QString, int, QString, int>> charts = {
        {QStringLiteral("Picture1"), 240, QStringLiteral("Label3(7)"), QStringLiteral("01--10"), 960,
         QStringLiteral("Label7(5)"), 240, QStringLiteral("Label6"), 1920},
        {QStringLiteral("Picture2"), 2145, QStringLiteral("Label3(6)"), QStringLiteral("10--20"), 2880,
         QStringLiteral("Label7(4)"), 2160, QStringLiteral("Label4"), 3810},
        {QStringLiteral("Picture3"), 4035, QStringLiteral("Label3(2)"), QStringLiteral("20--30"), 4920,
         QStringLiteral("Label7(3)"), 4050, QStringLiteral("Label5"), 5640},
        {QStringLiteral("Picture4"), 5940, QStringLiteral("Label3(3)"), QStringLiteral("31以上"), 6720,
         QStringLiteral("Label7(2)"), 5880, QStringLiteral("Label2"), 7560},
    };
    int zone = 0;
    for (const auto &[name, top, titleName, title, titleTop, topName, topTop, bottomName, bottomTop] : charts) {
        Surface surface{name, QRect(840, top, 10815, 1785), 7, QStringLiteral("Qnum%1").arg(zone++), QString(),
                        {every2(2, 6, White), every2(1, 5, Green)}};
        surface.click = Description::Click::OpenPie;
        surface.pointer = Description::Pointer::Pie;
        d.surfaces.append(surface);
        d.labels.append(label(titleName, title, QRect(120, titleTop, 700, 255)));
        d.labels.append(scaleLabel(topName, QStringLiteral("7"), QRect(11670, topTop, 210, 255)));
        d.labels.append(scaleLabel(bottomName, QStringLiteral("0"), QRect(11670, bottomTop, 210, 255)));
    }
    return d;
}

ParameterChartDescription sumClasses()
{
    Description d;
    d.formName = QStringLiteral("frmTec5");
    d.caption = QStringLiteral("和数分类参数");
    d.clientTwips = QSize(11880, 8490);
    d.printable = false;
    const QList<LevelRun> hundred = {LevelRun{0, 100, 20, White, false}, LevelRun{10, 90, 20, Green, false}};
    const QList<LevelRun> twoHundred = {LevelRun{0, 200, 20, White, false}, LevelRun{10, 190, 20, Green, false}};
    d.surfaces.append(Surface{QStringLiteral("Picture1"), QRect(480, 0, 11055, 2625), 100, QStringLiteral("Zynum"),
                              QString(), hundred});
    d.surfaces.append(Surface{QStringLiteral("Picture2"), QRect(480, 2745, 11055, 1785), 200, QStringLiteral("Zjnum"),
                              QString(), twoHundred});
    d.surfaces.append(Surface{QStringLiteral("Picture3"), QRect(480, 4635, 11055, 1785), 200, QStringLiteral("Zonum"),
                              QString(), twoHundred});
    d.surfaces.append(Surface{QStringLiteral("Picture4"), QRect(480, 6540, 11055, 1785), 50, QStringLiteral("Zgnum"),
                              QString(), hundred});
    d.labels.append(label(QStringLiteral("Label1(2)"), QStringLiteral("遗漏之和"), QRect(120, 600, 300, 1455), true));
    d.labels.append(label(QStringLiteral("Label1(3)"), QStringLiteral("奇数之和"), QRect(120, 3000, 300, 1095), true));
    d.labels.append(label(QStringLiteral("Label1(5)"), QStringLiteral("偶数之和"), QRect(120, 5040, 300, 1095), true));
    d.labels.append(label(QStringLiteral("Label1(4)"), QStringLiteral("个位数之和"), QRect(120, 6840, 300, 1335), true));
    const QList<std::tuple<QString, int, QString>> scale = {
        {QStringLiteral("Label7(5)"), 0, QStringLiteral("100")},   {QStringLiteral("Label6(1)"), 1200, QStringLiteral("50")},
        {QStringLiteral("Label6(0)"), 2520, QStringLiteral("0")},  {QStringLiteral("Label7(4)"), 2700, QStringLiteral("200")},
        {QStringLiteral("Label6(4)"), 3140, QStringLiteral("150")}, {QStringLiteral("Label6(2)"), 3560, QStringLiteral("100")},
        {QStringLiteral("Label6(5)"), 3996, QStringLiteral("50")}, {QStringLiteral("Label4"), 4410, QStringLiteral("0")},
        {QStringLiteral("Label7(3)"), 4580, QStringLiteral("200")}, {QStringLiteral("Label6(6)"), 5047, QStringLiteral("150")},
        {QStringLiteral("Label6(3)"), 5444, QStringLiteral("100")}, {QStringLiteral("Label6(7)"), 5880, QStringLiteral("50")},
        {QStringLiteral("Label5"), 6300, QStringLiteral("0")},     {QStringLiteral("Label7(2)"), 6480, QStringLiteral("50")},
        {QStringLiteral("Label2"), 8160, QStringLiteral("0")},
    };
    for (const auto &[name, top, text] : scale)
        d.labels.append(scaleLabel(name, text, QRect(11560, top, 320, 255)));
    return d;
}

QList<ParameterChartDescription> all(int redMax)
{
    return {standardParameters(redMax), basicProperties(), acValue(), gapsAndSums(redMax), zoneCounts(), sumClasses()};
}

} // namespace ParameterCharts
