#pragma once
// What a ledger event answers: done, or the box to show and the field to
// focus. Windows turn a refusal into the box through qb::msg.

#include <QString>

#include "core/messages.h"
#include "core/outcome.h"

namespace qb::masters {

// The field a refused event hands the focus to.
enum class LedgerFocus {
    None,
    Name,
    Under,
    Select,
    AccountType,
    Area,
    AccountList,
    Opening,
    CreditAmount
};

using LedgerOutcome = qb::BasicOutcome<LedgerFocus>;

}  // namespace qb::masters
