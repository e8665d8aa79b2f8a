/*
 * Runs the maintenance commands and the backup from the menu. A command reads the paths and the
 * user from module1, puts its question where it has one, calls the worker function and hands the
 * result to show_outcome. A refused right or a declined question ends the command silently, before
 * the worker is called.
 */
#include "shell/ui/cleanup_commands.h"

#include <QCoreApplication>

#include "core/messages.h"
#include "core/module1.h"
#include "shell/backup.h"
#include "shell/cleanup.h"
#include "shell/exit_text.h"
#include "ui/network_status.h"
#include "ui/outcome_box.h"
#include "ui/window_registry.h"

namespace qb::shell {

namespace {

namespace t = exit_text;

}  // namespace

// Two questions must both be answered Yes. No is passed as the default answer to both, so pressing
// Enter through the boxes changes nothing.
void run_set_all_data_modifiable() {
    const Module1& m = module1();
    if (!m.is_super_user()) return;
    if (msg::show(t::kSetDataWarning, t::kSetDataWarningTitle, msg::Buttons::YesNo,
                  msg::Icon::Critical, msg::Answer::No) != msg::Answer::Yes)
        return;
    if (msg::show(t::kSetDataConfirm, t::kSetDataConfirmTitle, msg::Buttons::YesNo,
                  msg::Icon::Critical, msg::Answer::No) != msg::Answer::Yes)
        return;
    ui::show_outcome(set_all_data_modifiable(m.data_file_path, m.user_id, ui::painting_retry()));
}

void run_remove_user_permissions() {
    const Module1& m = module1();
    if (!m.is_super_user()) return;
    if (msg::show(t::kRemovePermissions, t::kRemovePermissionsTitle, msg::Buttons::YesNo,
                  msg::Icon::None, msg::Answer::No) != msg::Answer::Yes)
        return;
    ui::show_outcome(
        remove_user_permissions(m.data_file_path, m.program_dir, m.user_id, ui::painting_retry()));
}

// The entered code is not judged here: it goes on to trouble_shooting, whose outcome is shown like
// that of the other commands.
void run_trouble_shooting() {
    const Module1& m = module1();
    if (!m.is_super_user()) return;
    msg::InputRequest ask;
    ask.prompt = t::kTroublePrompt;
    ask.title = t::kTroubleTitle;
    ask.default_text = t::kTroubleDefault;
    ask.password = true;
    const auto code = msg::input(ask);
    // No value means there is no code to pass on, and the dereference further down relies on this
    // check.
    if (!code) return;
    ui::show_outcome(trouble_shooting(m.data_file_path, m.user_id, *code));
}

void run_reset_all_users() {
    const Module1& m = module1();
    if (!m.is_super_user()) return;
    ui::show_outcome(reset_all_users(m.data_file_path, m.user_id, ui::painting_retry()));
}

// Needs no super user, unlike the other commands here; the reminder is its one gate.
void run_backup_command() {
    const Module1& m = module1();
    if (msg::show(t::kBackupReminder, t::kBackupReminderTitle, msg::Buttons::YesNo) !=
        msg::Answer::Yes)
        return;
    ui::show_outcome(
        backup_to_hard_disk(m.program_dir, m.company_name, m.data_file_path, ui::painting_retry()));
}

}  // namespace qb::shell

// The registered name is the key the window is opened by. The widget argument goes unused, since
// the commands take their data from module1 and show their own boxes.
QB_REGISTER_WINDOW(mmsetdata, [](QWidget*) { qb::shell::run_set_all_data_modifiable(); });
QB_REGISTER_WINDOW(mmremove, [](QWidget*) { qb::shell::run_remove_user_permissions(); });
QB_REGISTER_WINDOW(mmtrouble, [](QWidget*) { qb::shell::run_trouble_shooting(); });
QB_REGISTER_WINDOW(mmall, [](QWidget*) { qb::shell::run_reset_all_users(); });
QB_REGISTER_WINDOW(mmbackup, [](QWidget*) { qb::shell::run_backup_command(); });
