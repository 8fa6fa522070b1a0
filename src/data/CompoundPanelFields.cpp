/*
 * Builds the list of stored fields for the compound panel, two text fields for each line of a name
 * table, and hands it out as one shared PanelFields object.
 */
#include "data/CompoundPanelFields.h"

namespace {

QList<PanelField> compoundFields()
{
    // (column stem, box array) per line; the low box is index 0, the high box 1.
    const QList<std::pair<const char *, const char *>> lines = {
        {"1to10", "Text8"}, {"11to20", "Text9"}, {"21to30", "Text10"}, {"31to40", "Text11"}, {"lsh", "Text4"},
        {"csq", "Text21"},  {"sh", "Text2"},     {"fzd", "Text22"},    {"ds", "Text6"},      {"zdzj", "Text19"},
        {"czzj", "Text20"}, {"os", "Text5"},     {"1z", "Text12"},     {"2z", "Text13"},     {"3z", "Text14"},
        {"4z", "Text15"},   {"5z", "Text16"},    {"6z", "Text17"},     {"7z", "Text18"},     {"Hgw", "Text3"},
        {"Gwd", "Text7"}};
    // Fields come out line by line, low before high, 21 lines giving 42. The stored suffix counts
    // from 1 and the box index from 0: stem lsh gives lsh_1 for Text4(0) and lsh_2 for Text4(1).
    QList<PanelField> fields;
    for (const auto &[stem, boxes] : lines)
        for (int box : {0, 1})
            fields.append({QStringLiteral("%1_%2").arg(QLatin1String(stem)).arg(box + 1),
                           QStringLiteral("%1(%2)").arg(QLatin1String(boxes)).arg(box), PanelField::Group::Both,
                           PanelField::Kind::Text, PanelField::Setting});
    return fields;
}

} // namespace

namespace CompoundPanelFields {

const PanelFields &map()
{
    // Built on the first call and kept until the program ends.
    static const PanelFields fields(QStringLiteral("compound"), compoundFields(), {QStringLiteral("opt36"), false});
    return fields;
}

} // namespace CompoundPanelFields
