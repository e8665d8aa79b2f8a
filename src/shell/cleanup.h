#pragma once
// The clean-up commands of the main window's menus, without their questions:
// each is one event on the company data file and answers the box to show, so
// that nothing reports success after a failed step.
//
// Set All Data Modifiable, Remove User Permissions and Trouble Shooting are the
// super user's alone; so is Reset All Users. Another user is refused without
// a box and nothing changes.

#include <QString>
#include <cstdint>

#include "core/db/database.h"
#include "core/outcome.h"

namespace qb::shell {

// Releases every lock that documents open for change leave: inventory.purchased
// and bills.mod set to 0. Done says so.
Outcome set_all_data_modifiable(const QString& data_file, std::int32_t user_id,
                                const db::RetryPolicy& policy = {});

// Empties the rights: super.password becomes "0" and every row of table menu
// in the program directory's rights file is deleted (a missing rights file
// has nothing to delete). Both files change, or neither does.
Outcome remove_user_permissions(const QString& data_file, const QString& program_dir,
                                std::int32_t user_id, const db::RetryPolicy& policy = {});

// Clears the units-taken counters (inventory.t_sqty, t_fqty) of every batch but
// the N.P. batches (sold before they were bought) once the typed
// code matches the company file's maintenance code. The file is opened once,
// without retry: when another station holds it, nothing changes. A wrong code
// stops without a box.
Outcome trouble_shooting(const QString& data_file, std::int32_t user_id, const QString& typed_code);

// Clears every user's logged-in mark. Done says so.
Outcome reset_all_users(const QString& data_file, std::int32_t user_id,
                        const db::RetryPolicy& policy = {});

}  // namespace qb::shell
