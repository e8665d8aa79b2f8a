/*
 * Records the end in a function-local flag before closing the windows, then asks the event loop to
 * exit with 0.
 */
#include "ui/program_end.h"

#include <QApplication>

namespace qb::ui {

namespace {
bool& ended() {
    static bool e = false;
    return e;
}
}  // namespace

void end_program() {
    ended() = true;
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

bool program_ended() { return ended(); }
void reset_program_ended() { ended() = false; }

}  // namespace qb::ui
