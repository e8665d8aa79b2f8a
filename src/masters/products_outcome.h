#pragma once
// What a product, manufacturer, category or equivalents operation answers:
// the one outcome, with the boxes of these windows as its focus targets.

#include "core/outcome.h"

namespace qb::masters {

// The boxes an operation can send the focus to.
enum class Field {
    None,
    Select,
    Name,
    Packing,
    Manufacturer,
    Category,
    Date,
    ShortName,
    From,
    To,
    Medicine,
    EquiMedicine,
};

using Outcome = qb::BasicOutcome<Field>;

using qb::Choice;
using qb::Choices;

}  // namespace qb::masters
