#include "masters/ui/ledger_window_support.h"

#include "core/messages.h"
#include "core/module1.h"

namespace qb::masters::ledger_ui {

QString data_file() { return module1().data_file_path; }

bool show_outcome(const LedgerOutcome& o) {
    if (o.ok) return true;
    msg::show(o.message);
    return false;
}

}  // namespace qb::masters::ledger_ui
