/*
 * Runs a caller's read and turns a db::DbError into a message box, so callers need only test the
 * bool.
 */
#include "masters/ui/data_read.h"

#include "core/db/database.h"
#include "core/outcome.h"
#include "ui/outcome_box.h"

namespace qb::masters {

bool read_or_say(const std::function<void()>& read) {
    try {
        read();
        return true;
    } catch (const db::DbError& e) {
        return ui::show_outcome(Outcome::read_failed(e.message()));
    }
}

}  // namespace qb::masters
