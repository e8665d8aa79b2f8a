#pragma once
// What a window does with a logic call's answer: shows its box when it has one
// and says whether the call was done; and the code a code-and-name list holds
// for its current entry.

#include <QComboBox>
#include <optional>

#include "core/messages.h"
#include "core/outcome.h"

namespace qb::ui {

template <typename Field>
bool show_outcome(const BasicOutcome<Field>& o) {
    if (o.has_message()) msg::show(o.message);
    return o.ok;
}

// The code of the list's current entry; nothing when no entry is current or
// when an editable list's text no longer names that entry.
std::optional<qint64> chosen_code(const QComboBox* list);

}  // namespace qb::ui
