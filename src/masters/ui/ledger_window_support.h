#pragma once
// Small pieces the ledger windows share: showing a refusal and the data
// file's path (reads go through read_or_say).

#include <QString>

#include "masters/ledger_outcome.h"
#include "masters/ui/data_read.h"

namespace qb::masters::ledger_ui {

QString data_file();
// Shows the refusal's box (nothing when ok); answers whether it was ok.
bool show_outcome(const LedgerOutcome& o);

}  // namespace qb::masters::ledger_ui
