#pragma once

#include "analysis/ParameterChartDescription.h"

// The six parameter chart windows of the hub's trend menu.
namespace ParameterCharts {

ParameterChartDescription standardParameters(int redMax);   // frmTec
ParameterChartDescription basicProperties();                // Frmtec1
ParameterChartDescription acValue();                        // frmTec2
ParameterChartDescription gapsAndSums(int redMax);          // frmTec3
ParameterChartDescription zoneCounts();                     // frmTec4
ParameterChartDescription sumClasses();                     // frmTec5

QList<ParameterChartDescription> all(int redMax);

} // namespace ParameterCharts
