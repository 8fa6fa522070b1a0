#include "workbench/filters/FilterRegistry.h"

const FilterRegistry &FilterRegistry::instance()
{
    static const FilterRegistry registry;
    return registry;
}

FilterRegistry::FilterRegistry()
{
    m_entries = {
        {Parameter::Zone2Count, QStringLiteral("Zone2Count"), QStringLiteral("12~22区间"),
         &ParameterFunctions::zone2Count, {}},
    };
}

const FilterEntry *FilterRegistry::entry(Parameter parameter) const
{
    for (const FilterEntry &e : m_entries)
        if (e.parameter == parameter)
            return &e;
    return nullptr;
}

const FilterEntry *FilterRegistry::entry(const QString &key) const
{
    for (const FilterEntry &e : m_entries)
        if (e.key == key)
            return &e;
    return nullptr;
}

void FilterRegistry::add(const FilterEntry &entry)
{
    for (FilterEntry &e : m_entries)
        if (e.parameter == entry.parameter) {
            e = entry;
            return;
        }
    m_entries.append(entry);
}
