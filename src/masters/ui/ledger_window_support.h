#pragma once
// Small pieces the ledger windows share: showing a refusal, the focus it
// names, the data file's path, and a read that says so when it fails.

#include <QString>
#include <functional>

#include "masters/ledger_outcome.h"

class QWidget;

namespace qb::masters::ledger_ui {

QString data_file();
// Shows the refusal's box (nothing when ok); answers whether it was ok.
bool show_outcome(const LedgerOutcome& o);
// Runs a read; a data file that cannot be read is said in a box. False then.
bool guarded_read(const std::function<void()>& read);
// Opens a window the way every registered window opens: inside the main
// window's work area when there is one, else on its own.
void show_window(QWidget* window, QWidget* main, bool maximised = false);

}  // namespace qb::masters::ledger_ui
