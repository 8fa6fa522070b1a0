#pragma once

#include "data/PanelFields.h"

// The stored fields of the seven-red compound panel: 42 boxes of its
// parameter-range column, as the texts typed, in the order the save and the
// load go through them. Its rows share `canshu` of filnum.mdb with the
// full-ticket panel and leave opt36 empty, which is how each panel finds its own.
namespace CompoundPanelFields {
const PanelFields &map();
}
