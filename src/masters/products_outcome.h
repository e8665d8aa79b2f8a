#pragma once
// What a product, manufacturer, category or equivalents operation answers:
// done, or the message to show and the box to put the focus in. The windows
// turn a refusal into the box.

#include <QString>
#include <QVariant>
#include <vector>

#include "core/messages.h"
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

struct Outcome {
    bool ok = true;
    QString message;
    QString title;  // empty: a box without a title of its own
    msg::Icon icon = msg::Icon::None;
    Field focus = Field::None;

    static Outcome done() { return {}; }
    // A refusal; a titled message shows the information icon unless told otherwise.
    static Outcome refuse(const QString& message, const QString& title, Field focus,
                          msg::Icon icon = msg::Icon::Information) {
        return {false, message, title, title.isEmpty() ? msg::Icon::None : icon, focus};
    }
    // A read or write of the data file that failed: nothing was changed, and
    // the window says so instead of carrying on as after a success.
    static Outcome failed(const QString& reason) {
        return {false, reason, msg::title(QStringLiteral("REGRET")), msg::Icon::Critical,
                Field::None};
    }
};

using qb::Choice;
using qb::Choices;

// How a delete ended.
enum class DeleteResult { Refused, Declined, Deleted };

}  // namespace qb::masters
