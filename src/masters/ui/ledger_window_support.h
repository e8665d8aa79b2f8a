#pragma once
// Small pieces the ledger windows share: showing a refusal and the data
// file's path (reads go through read_or_say).

#include <QString>

#include "masters/ledger_outcome.h"
#include "masters/ui/data_read.h"
#include "ui/outcome_box.h"

namespace qb::masters::ledger_ui {

QString data_file();
using ui::show_outcome;

}  // namespace qb::masters::ledger_ui
