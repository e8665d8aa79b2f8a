// Change Accounts For VAT as the menu runs it: the access code, then the
// change, silent when done.

#include "core/messages.h"
#include "core/module1.h"
#include "ui/network_status.h"
#include "ui/outcome_box.h"
#include "ui/window_registry.h"
#include "vat/vat_text.h"
#include "vat/vat_tools.h"

namespace qb::vat {

void run_change_accounts_for_vat() {
    const Module1& m = module1();
    if (!m.is_super_user()) return;
    msg::InputRequest ask;
    ask.prompt = text::kPasswordPlease;
    ask.title = text::kProductTitle;
    ask.password = true;
    const auto code = msg::input(ask);
    ui::show_outcome(
        change_accounts_for_vat(m.data_file_path, m.user_id, code, ui::painting_retry()));
}

}  // namespace qb::vat

QB_REGISTER_WINDOW(mmchacc, [](QWidget*) { qb::vat::run_change_accounts_for_vat(); });
