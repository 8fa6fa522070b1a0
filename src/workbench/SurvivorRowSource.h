#pragma once

#include "app/PrintFiles.h"

class SurvivorGridModel;

// The rows a SurvivorGridModel lists, in its order, as the print files read
// them: fig1..fig7 of each (0 past the ball set).
class SurvivorRowSource : public CombinationRowSource
{
public:
    explicit SurvivorRowSource(const SurvivorGridModel &model) : m_model(model) {}

    qint64 rowCount() const override;
    Row row(qint64 index) const override;

private:
    const SurvivorGridModel &m_model;
};
