#pragma once
// Ending the program from a window: every window closes and the event loop ends.

namespace qb::ui {
void end_program();
// True once end_program ran (for tests, which run without an event loop).
bool program_ended();
void reset_program_ended();
}  // namespace qb::ui
