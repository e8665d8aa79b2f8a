#include "masters/ui/ledger_window_support.h"

#include "core/db/database.h"
#include "core/messages.h"
#include "core/module1.h"
#include "masters/ledger_text.h"

namespace qb::masters::ledger_ui {

QString data_file() { return module1().data_file_path; }

bool show_outcome(const LedgerOutcome& o) {
    if (o.ok) return true;
    msg::show(o.message);
    return false;
}

bool guarded_read(const std::function<void()>& read) {
    try {
        read();
        return true;
    } catch (const db::DbError& e) {
        msg::show(ledger_text::kReadFailed + e.message(), ledger_text::kTitleRegret,
                  msg::Buttons::Ok, msg::Icon::Critical);
        return false;
    }
}

}  // namespace qb::masters::ledger_ui
