/*
 * Turns grid text and clock readings into plain values for the bill logic, keeping no state
 * between calls.
 */
#include "billing/document_parts.h"

#include "core/text_rules.h"
#include "station/shared_clock.h"

namespace qb::billing {

msg::Message box(const QString& text, const QString& title, msg::Icon icon, msg::Buttons buttons,
                 std::optional<msg::Answer> default_answer) {
    // The message takes buttons before icon, the reverse of this function's parameters.
    return {text, title, buttons, icon, default_answer};
}

qint64 cell_number(const BillLines& lines, int row, int column) {
    // The cast drops any fraction, so 12.7 gives key 12.
    return static_cast<qint64>(val(lines.cell(row, column)));
}

QStringList blank_cells() {
    QStringList cells;
    for (int i = 0; i < col::kCount; ++i) cells << QString();
    return cells;
}

QString clock_stamp(const BillContext& c) {
    const auto stamp = station::read_shared_clock(c.program_dir, c.retry);
    return stamp ? stamp->hhmm : c.now.toString(QStringLiteral("hh:mm"));
}

}  // namespace qb::billing
