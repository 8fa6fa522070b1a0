#include "workbench/CopyOnWrite.h"

std::mutex &CopyOnWrite::handOverMutex()
{
    static std::mutex mutex;
    return mutex;
}
