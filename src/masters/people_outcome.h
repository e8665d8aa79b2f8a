#pragma once
// What a customer, customer-type, care-list, doctor or employee operation
// answers: done, or refused with the message to show and the field to focus.

#include <QString>

#include "core/messages.h"
#include "core/outcome.h"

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

using Outcome = qb::BasicOutcome<Field>;

// A name with the number the table keeps it under (the item data of a list).
using qb::Choice;
using qb::Choices;

}  // namespace qb::masters::people
