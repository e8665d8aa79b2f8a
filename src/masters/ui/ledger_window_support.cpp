/*
 * Hands the ledger windows the data file's path held in module1().
 */
#include "masters/ui/ledger_window_support.h"

#include "core/messages.h"
#include "core/module1.h"

namespace qb::masters::ledger_ui {

QString data_file() { return module1().data_file_path; }

}  // namespace qb::masters::ledger_ui
