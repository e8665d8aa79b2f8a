#pragma once
// Small pieces the document logic of the bill windows and the debit note
// shares: a message box to ask or say, a grid cell read as a key, an empty
// grid line and the clock stamp of a line. Logic files only.

#include <QString>
#include <QStringList>
#include <optional>

#include "billing/bill_entry.h"
#include "core/messages.h"

namespace qb::billing {

msg::Message box(const QString& text, const QString& title, msg::Icon icon,
                 msg::Buttons buttons = msg::Buttons::Ok,
                 std::optional<msg::Answer> default_answer = std::nullopt);

// A key the grid holds (batch, product, line) as a number; 0 when it holds none.
qint64 cell_number(const BillLines& lines, int row, int column);

// A grid line with every column empty.
QStringList blank_cells();

// The clock stamp of a line: the shared clock, or this station's own time
// when emit.mdb cannot be read.
QString clock_stamp(const BillContext& c);

}  // namespace qb::billing
