/*
 * Runs the filter classes' own renderer registrations once per process.
 */
#include "workbench/filters/ReasonRenderers.h"

#include "workbench/filters/NumberFilters.h"
#include "workbench/filters/SingleParameterFilter.h"

#include <mutex>

void ReasonRenderers::registerAll()
{
    // Callers that arrive during the first run wait until it has finished.
    static std::once_flag registered;
    std::call_once(registered, [] {
        SingleParameterFilter::registerReasonRenderer();
        NumberFilters::registerReasonRenderers();
    });
}
