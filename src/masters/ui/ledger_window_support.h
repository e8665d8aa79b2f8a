#pragma once
// Small pieces the ledger windows share: showing a refusal, the data file's
// path, and a read that says so when it fails.

#include <QString>
#include <functional>

#include "masters/ledger_outcome.h"

namespace qb::masters::ledger_ui {

QString data_file();
// Shows the refusal's box (nothing when ok); answers whether it was ok.
bool show_outcome(const LedgerOutcome& o);
// Runs a read; a data file that cannot be read is said in a box. False then.
bool guarded_read(const std::function<void()>& read);

}  // namespace qb::masters::ledger_ui
