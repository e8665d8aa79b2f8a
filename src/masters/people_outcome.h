#pragma once
// What a customer, customer-type, care-list, doctor or employee operation
// answers: done, or refused with the message to show and the field to focus.

#include <QString>

#include "core/messages.h"

namespace qb::db {
class DbError;
}

namespace qb::masters::people {

// The field a refusal puts the focus on.
enum class Field {
    None,
    List,  // the window's pick list (customer, type, doctor, employee)
    Name,
    Type,
    Date,
    Salary,
    Day,
    Quantity,
    Product,
};

struct Outcome {
    bool done = false;
    QString text;  // message to show; empty: nothing to show
    QString title;
    msg::Icon icon = msg::Icon::Information;
    Field focus = Field::None;
    qint64 code = 0;  // the number of a row just added

    static Outcome ok(qint64 new_code = 0) {
        Outcome o;
        o.done = true;
        o.code = new_code;
        return o;
    }
    static Outcome refuse(const QString& text, const QString& title, msg::Icon icon, Field focus) {
        Outcome o;
        o.text = text;
        o.title = title;
        o.icon = icon;
        o.focus = focus;
        return o;
    }
    // Stopped without a message (a question answered No).
    static Outcome cancelled(Field focus = Field::None) {
        Outcome o;
        o.focus = focus;
        return o;
    }
};

// A data-file write that failed: nothing was changed, and the window says so
// with the reason.
Outcome write_failed(const db::DbError& e);

// A name with the number the table keeps it under (the item data of a list).
struct NamedCode {
    QString name;
    qint64 code = 0;
};

}  // namespace qb::masters::people
