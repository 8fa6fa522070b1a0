#pragma once

// The renderers that turn the filters' recorded steps into reason text
// (ReasonStep::renderer names one). Without its renderer a step's reason is
// empty, in a table just filtered and in one read back from its file alike,
// so the program registers them all before any window opens; a test that
// shows or checks reasons registers them in its set-up. A filter with a new
// renderer adds it here.
namespace ReasonRenderers {

// Registers every renderer; later calls do nothing.
void registerAll();

} // namespace ReasonRenderers
