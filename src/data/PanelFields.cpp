#include "data/PanelFields.h"

#include "data/DatabaseSchema.h"

namespace {

using Group = PanelField::Group;
using Kind = PanelField::Kind;

struct Pair
{
    const char *first;
    const char *second;
    const char *box;      // the box array ("Text9")
    int firstIndex;
    int secondIndex;
};

QString indexed(const char *array, int index)
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(array)).arg(index);
}

void addText(QList<PanelField> &fields, Group group, const char *column, const QString &control,
             quint8 records = PanelField::BothRecords)
{
    fields.append({QString::fromLatin1(column), control, group, Kind::Text, records});
}

// Pairs of range columns: the low and the high box of a parameter.
void addRanges(QList<PanelField> &fields, std::initializer_list<Pair> pairs)
{
    for (const Pair &p : pairs) {
        addText(fields, Group::Range, p.first, indexed(p.box, p.firstIndex));
        addText(fields, Group::Range, p.second, indexed(p.box, p.secondIndex));
    }
}

// The value lists: one text column per box.
void addLists(QList<PanelField> &fields, std::initializer_list<std::pair<const char *, const char *>> lists)
{
    for (const auto &[column, control] : lists)
        addText(fields, Group::List, column, QString::fromLatin1(control));
}

// "1j", "1o" .. for positions 1..count: the "奇" box Check2(2k+2), the "偶" box Check2(2k+3).
void addParity(QList<PanelField> &fields, int positions)
{
    for (int k = 1; k <= positions; ++k) {
        fields.append({QStringLiteral("%1j").arg(k), indexed("Check2", 2 * k + 2), Group::Range, Kind::NegatedCheck});
        fields.append({QStringLiteral("%1o").arg(k), indexed("Check2", 2 * k + 3), Group::Range, Kind::NegatedCheck});
    }
}

void addMode(QList<PanelField> &fields)
{
    fields.append({QStringLiteral("opt36"), QStringLiteral("Option36"), Group::Both, Kind::Boolean});
}

// The count bounds of "自定区间" count in both modes.
void addIntervalCounts(QList<PanelField> &fields)
{
    addText(fields, Group::Both, "ZdqjNum_1", QStringLiteral("Text66(0)"));
    addText(fields, Group::Both, "ZdqjNum_2", QStringLiteral("Text66(1)"));
}

// The tolerance of the integrated filter; a template step also keeps what
// its run needs besides: the ticked parameters, AND/OR and keep/exclude.
void addTail(QList<PanelField> &fields, int ticks)
{
    addText(fields, Group::Both, "RCperct", QStringLiteral("TxtRc(1)"));
    addText(fields, Group::Both, "RCcount", QStringLiteral("TxtRc(0)"));
    for (int k = 0; k < ticks; ++k)
        fields.append({QStringLiteral("chk%1").arg(k), indexed("Check1", k), Group::Both, Kind::Check,
                       PanelField::TemplateStep});
    fields.append({QStringLiteral("ljh"), QStringLiteral("Option37(0)"), Group::Both, Kind::Boolean,
                   PanelField::TemplateStep});
    fields.append({QStringLiteral("baoliu"), QStringLiteral("Option1(0)"), Group::Both, Kind::Boolean,
                   PanelField::TemplateStep});
}

QList<PanelField> fullTicketFields()
{
    QList<PanelField> fields;
    addMode(fields);
    addLists(fields, {{"Tx2", "Text2(5)"},    {"tx3", "Text3(3)"},    {"tx4", "Text4(3)"},    {"Tx5", "Text5(5)"},
                      {"tx6", "Text6(5)"},    {"tx7", "Text7(3)"},    {"Tx8", "Text8(3)"},    {"tx9", "Text9(3)"},
                      {"tx10", "Text10(3)"},  {"tx11", "Text11(3)"},  {"Tx12", "Text12(3)"},  {"tx13", "Text13(3)"},
                      {"tx14", "Text14(3)"},  {"Tx15", "Text15(3)"},  {"tx16", "Text16(3)"},  {"tx17", "Text17(3)"},
                      {"Tx18", "Text18(3)"},  {"tx19", "Text19(3)"},  {"tx20", "Text20(3)"},  {"tx21", "Text21(5)"},
                      {"Tx22", "Text22(3)"},  {"tx23", "Text23(3)"},  {"tx24", "Text24(3)"},  {"Tx25", "Text25(3)"},
                      {"tx26", "Text26(3)"},  {"ylc", "Text28(3)"},   {"tx2p", "Text2(7)"},   {"Tx21p", "Text21(7)"},
                      {"tx5p", "Text5(7)"},   {"tx6p", "Text6(7)"},   {"Zdqj", "TxtZdqj"}});
    // The list of "奇数之和" is kept with the others, so a loaded setting
    // leaves no list of the panel behind and a replayed step runs what was
    // recorded.
    addText(fields, Group::List, "tx27", QStringLiteral("Text27(3)"));
    addRanges(fields,
              {{"1to10_1", "1to10_2", "Text8", 0, 1},   {"11to20_1", "11to20_2", "Text9", 0, 1},
               {"21to30_1", "21to30_2", "Text10", 0, 1}, {"31up_1", "31up_2", "Text11", 0, 1},
               {"lsh_1", "lsh_2", "Text4", 0, 1},        {"csq_1", "csq_2", "Text21", 0, 1},
               {"sh_1", "sh_2", "Text2", 0, 1},          {"fzd_1", "fzd_2", "Text22", 0, 1},
               {"ds_1", "ds_2", "Text6", 0, 1},          {"zdzj_1", "zdzj_2", "Text19", 0, 1},
               {"czzj_1", "czzj_2", "Text20", 0, 1},     {"os_1", "os_2", "Text5", 0, 1},
               {"1z_1", "1z_2", "Text12", 0, 1},         {"2z_1", "2z_2", "Text13", 0, 1},
               {"3z_1", "3z_2", "Text14", 0, 1},         {"4z_1", "4z_2", "Text15", 0, 1},
               {"5z_1", "5z_2", "Text16", 0, 1},         {"6z_1", "6z_2", "Text17", 0, 1},
               {"7z_1", "7z_2", "Text18", 0, 1}});
    addParity(fields, 7);
    addRanges(fields,
              {{"shgw_1", "shgw_2", "Text3", 0, 1},           {"Gwds_1", "Gwds_2", "Text7", 0, 1},
               {"Geweitong_0", "Geweitong_1", "Text23", 0, 1}, {"csqB_1", "csqB_2", "Text21", 2, 3},
               {"shB_1", "shB_2", "Text2", 2, 3},              {"osB_1", "osB_2", "Text5", 2, 3},
               {"dsB_1", "dsB_2", "Text6", 2, 3},              {"Gwh_1", "Gwh_2", "Text25", 0, 1},
               {"Jsh_1", "Jsh_2", "Text27", 0, 1},             {"Osh_1", "Osh_2", "Text24", 0, 1},
               {"Ylh_1", "Ylh_2", "Text26", 0, 1},             {"Ylc_1", "Ylc_2", "Text28", 0, 1},
               {"Zdqj_1", "Zdqj_2", "Text66", 2, 3}});
    addIntervalCounts(fields);
    // The tick of "自定区间" is kept too, so that a replay runs what was recorded.
    addTail(fields, 32);
    return fields;
}

QList<PanelField> redOnlyFields()
{
    QList<PanelField> fields;
    addMode(fields);
    addLists(fields, {{"qj1", "Text8(3)"},   {"qj2", "Text9(3)"},   {"qj3", "Text10(3)"},  {"qj4", "Text11(3)"},
                      {"lhg", "Text4(3)"},   {"csq", "Text21(3)"},  {"sh", "Text2(3)"},    {"fzd", "Text22(3)"},
                      {"dsg", "Text6(3)"},   {"zdc", "Text19(3)"},  {"swc", "Text20(3)"},  {"osg", "Text5(3)"},
                      {"1w", "Text12(3)"},   {"2w", "Text13(3)"},   {"3w", "Text14(3)"},   {"4w", "Text15(3)"},
                      {"5w", "Text16(3)"},   {"6w", "Text17(3)"},   {"qj5", "Text18(3)"},  {"shg", "Text3(3)"},
                      {"Gwd", "Text7(3)"},   {"Gwh", "Text25(3)"},  {"Jsh", "Text23(3)"},  {"Osh", "Text24(3)"},
                      {"Ylh", "Text26(3)"},  {"ylc", "Text27(3)"},  {"Dsh", "Text29(3)"},  {"Xsh", "Text28(3)"},
                      {"Tws", "Text30(3)"},  {"Zdqj", "TxtZdqj"}});
    addRanges(fields,
              {{"1to10_1", "1to10_2", "Text8", 0, 1},   {"11to20_1", "11to20_2", "Text9", 0, 1},
               {"21to30_1", "21to30_2", "Text10", 0, 1}, {"31to40_1", "31to40_2", "Text11", 0, 1},
               {"41up_1", "41up_2", "Text18", 0, 1},     {"lsh_1", "lsh_2", "Text4", 0, 1},
               {"csq_1", "csq_2", "Text21", 0, 1},       {"sh_1", "sh_2", "Text2", 0, 1},
               {"fzd_1", "fzd_2", "Text22", 0, 1},       {"ds_1", "ds_2", "Text6", 0, 1},
               {"zdzj_1", "zdzj_2", "Text19", 0, 1},     {"czzj_1", "czzj_2", "Text20", 0, 1},
               {"os_1", "os_2", "Text5", 0, 1},          {"1z_1", "1z_2", "Text12", 0, 1},
               {"2z_1", "2z_2", "Text13", 0, 1},         {"3z_1", "3z_2", "Text14", 0, 1},
               {"4z_1", "4z_2", "Text15", 0, 1},         {"5z_1", "5z_2", "Text16", 0, 1},
               {"6z_1", "6z_2", "Text17", 0, 1}});
    addParity(fields, 6);
    addRanges(fields,
              {{"Hgw_1", "Hgw_2", "Text3", 0, 1},       {"Gwd_1", "Gwd_2", "Text7", 0, 1},
               {"Gwh_1", "Gwh_2", "Text25", 0, 1},       {"Jsh_1", "Jsh_2", "Text23", 0, 1},
               {"Osh_1", "Osh_2", "Text24", 0, 1},       {"Ylh_1", "Ylh_2", "Text26", 0, 1},
               {"Ylc_1", "Ylc_2", "Text27", 0, 1},       {"Dsh_1", "Dsh_2", "Text29", 0, 1},
               {"Xsh_1", "Xsh_2", "Text28", 0, 1},       {"Tws_1", "Tws_2", "Text30", 0, 1},
               {"Zdqj_1", "Zdqj_2", "Text66", 2, 3}});
    addIntervalCounts(fields);
    addTail(fields, 30);
    return fields;
}

// A six-red row carries its statistics mode; a row of a panel without one
// (the seven-red compound workbench) leaves opt36 empty.
const PanelFields::RowMark SixRedRows{QStringLiteral("opt36"), true};

} // namespace

QString PanelField::columnType() const
{
    switch (kind) {
    case Kind::Text: return Schemas::Text;
    case Kind::Boolean: return Schemas::Bit;
    case Kind::Check:
    case Kind::NegatedCheck: return Schemas::Integer;
    }
    return Schemas::Text;
}

QString PanelField::settingColumnType() const
{
    return kind == Kind::Text ? Schemas::Text : Schemas::Integer;
}

PanelFields::PanelFields(QString name, QList<PanelField> fields, RowMark ownRows)
    : m_name(std::move(name)), m_fields(std::move(fields)), m_ownRows(std::move(ownRows))
{
}

const PanelFields &PanelFields::fullTicket()
{
    static const PanelFields map(QStringLiteral("full"), fullTicketFields(), SixRedRows);
    return map;
}

const PanelFields &PanelFields::redOnly()
{
    static const PanelFields map(QStringLiteral("red"), redOnlyFields(), SixRedRows);
    return map;
}

QList<PanelField> PanelFields::of(PanelField::Record record) const
{
    QList<PanelField> fields;
    for (const PanelField &field : m_fields)
        if (field.isIn(record))
            fields.append(field);
    return fields;
}

QList<PanelField> PanelFields::of(PanelField::Record record, bool listMode) const
{
    QList<PanelField> fields;
    for (const PanelField &field : m_fields)
        if (field.isIn(record) && field.writtenIn(listMode))
            fields.append(field);
    return fields;
}

const PanelField *PanelFields::modeField() const
{
    for (const PanelField &field : m_fields)
        if (field.kind == PanelField::Kind::Boolean && field.control == QLatin1String("Option36"))
            return &field;
    return nullptr;
}

const PanelField *PanelFields::field(const QString &column) const
{
    for (const PanelField &field : m_fields)
        if (field.column.compare(column, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

QStringList PanelFields::columns(PanelField::Record record) const
{
    QStringList names;
    for (const PanelField &field : m_fields)
        if (field.isIn(record) && !names.contains(field.column, Qt::CaseInsensitive))
            names << field.column;
    return names;
}
