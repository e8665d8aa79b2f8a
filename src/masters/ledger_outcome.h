#pragma once
// What a ledger event answers: done, or the box to show and the field to
// focus. Windows turn a refusal into the box through qb::msg.

#include <QString>

#include "core/messages.h"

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

struct LedgerOutcome {
    bool ok = true;
    msg::Message message;  // the box to show when not ok
    LedgerFocus focus = LedgerFocus::None;
    qint64 code = 0;  // the code written (a new group or account)

    static LedgerOutcome done(qint64 code = 0) {
        LedgerOutcome o;
        o.code = code;
        return o;
    }
    static LedgerOutcome refuse(const QString& text, const QString& title, LedgerFocus focus,
                                msg::Icon icon = msg::Icon::None) {
        LedgerOutcome o;
        o.ok = false;
        o.message.text = text;
        o.message.title = title;
        o.message.icon = icon;
        o.focus = focus;
        return o;
    }
};

// A data-file step that failed: the event was rolled back as a whole.
LedgerOutcome write_failed(const QString& reason, LedgerFocus focus);

}  // namespace qb::masters
