#pragma once
// The clean-up commands as the menu runs them: each asks its question (or its
// access code), runs, and says what happened. They are registered under
// their menu items' names.

namespace qb::shell {

void run_set_all_data_modifiable();  // mmsetdata
void run_remove_user_permissions();  // mmremove
void run_trouble_shooting();         // mmtrouble
void run_reset_all_users();          // mmall
void run_backup_command();           // mmbackup

}  // namespace qb::shell
