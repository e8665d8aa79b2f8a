// The rebuild commands of the main window's menus: their question, then the
// one event of the logic, then its box.
#include "core/messages.h"
#include "core/module1.h"
#include "ui/network_status.h"
#include "ui/outcome_box.h"
#include "ui/window_registry.h"
#include "year/rebuild.h"
#include "year/year_text.h"

namespace qb::year {

namespace {

namespace t = text;

// Anyone but the super user gets no box at all. The logic tests the user again, so it does not
// depend on this menu.
void run_update_credit_bills() {
    const Module1& m = module1();
    if (!m.is_super_user()) return;
    ui::show_outcome(update_credit_bills(m.data_file_path, m.user_id, ui::painting_retry()));
}

void run_update_product_cost() {
    const Module1& m = module1();
    // Nothing is opened before the answer is yes; this command has no test of the user.
    if (!msg::ask_yes(t::kProductCostQuestion, t::kProductCostQuestionTitle)) return;
    ui::show_outcome(update_product_cost(m.data_file_path, ui::painting_retry()));
}

void run_update_records() {
    const Module1& m = module1();
    // Tested before the prompt, so that other users are not asked for a date.
    if (!m.is_super_user()) return;
    msg::InputRequest ask;
    ask.prompt = t::kTypeDate;
    ask.title = t::kTypeDateTitle;
    ask.default_text = t::kTypeDateDefault;
    const auto typed = msg::input(ask);
    // A cancelled prompt ends without a box; any text, even an empty one, goes on to
    // update_records, which parses it.
    if (!typed) return;
    ui::show_outcome(update_records(m.data_file_path, m.user_id, *typed, ui::painting_retry()));
}

}  // namespace

}  // namespace qb::year

// The three commands open no window of their own, so the main window passed in is not used.
QB_REGISTER_WINDOW(mmupcredit, [](QWidget*) { qb::year::run_update_credit_bills(); });
QB_REGISTER_WINDOW(mmpc, [](QWidget*) { qb::year::run_update_product_cost(); });
QB_REGISTER_WINDOW(mmupdate, [](QWidget*) { qb::year::run_update_records(); });
