#pragma once
// The clean-up commands of the main window's menus, without their questions:
// each runs in one transaction on the company data file and answers with what
// happened, so that nothing reports success after a failed step.
//
// Set All Data Modifiable, Remove User Permissions and Trouble Shooting are the
// super user's alone; so is Reset All Users. Another user is refused and
// nothing changes.

#include <QString>
#include <cstdint>

#include "core/db/database.h"

namespace qb::shell {

struct CleanupResult {
    enum class Status { Done, Refused, WrongCode, Failed };
    Status status = Status::Failed;
    QString detail;  // the engine's words when it failed
    bool ok() const { return status == Status::Done; }
};

// Releases every lock that documents open for change leave: inventory.purchased
// and bills.mod set to 0.
CleanupResult set_all_data_modifiable(const QString& data_file, std::int32_t user_id,
                                      const db::RetryPolicy& policy = {});

// Empties the rights: super.password becomes "0" and every row of table menu
// in the program directory's rights file is deleted (a missing rights file
// has nothing to delete). Both files change, or neither does.
CleanupResult remove_user_permissions(const QString& data_file, const QString& program_dir,
                                      std::int32_t user_id, const db::RetryPolicy& policy = {});

// Clears the units-taken counters (inventory.t_sqty, t_fqty) of every batch but
// the N.P. batches (sold before they were bought) once the typed
// code matches the company file's maintenance code. The file is opened once,
// without retry: when another station holds it, nothing changes.
CleanupResult trouble_shooting(const QString& data_file, std::int32_t user_id,
                               const QString& typed_code);

// Clears every user's logged-in mark.
CleanupResult reset_all_users(const QString& data_file, std::int32_t user_id,
                              const db::RetryPolicy& policy = {});

}  // namespace qb::shell
