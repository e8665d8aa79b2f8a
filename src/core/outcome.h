#pragma once
// What a logic call answers to the window that made it: done or not, the box
// to show, the field to put the focus in, and a code (a number just written).
// Windows turn it into the box through qb::msg; logic never shows anything.
//
// Field is the calling window family's own enum of focus targets.

#include <QString>
#include <vector>

#include "core/messages.h"

namespace qb {

namespace outcome_texts {
inline QString write_failed() {
    return QStringLiteral("THE CHANGE COULD NOT BE SAVED. NOTHING WAS WRITTEN: ");
}
inline QString read_failed() { return QStringLiteral("THE DATA FILE COULD NOT BE READ: "); }
}  // namespace outcome_texts

template <typename Field>
struct BasicOutcome {
    bool ok = true;
    msg::Message message;  // shown when its text is not empty
    Field focus{};
    qint64 code = 0;

    bool has_message() const { return !message.text.isEmpty(); }

    static BasicOutcome done(qint64 new_code = 0) {
        BasicOutcome o;
        o.code = new_code;
        return o;
    }
    // Done, with a box to show all the same (an acknowledgement).
    static BasicOutcome done_saying(const msg::Message& m, qint64 new_code = 0) {
        BasicOutcome o;
        o.message = m;
        o.code = new_code;
        return o;
    }
    static BasicOutcome refuse(const msg::Message& m, Field focus_on = Field{}) {
        BasicOutcome o;
        o.ok = false;
        o.message = m;
        o.focus = focus_on;
        return o;
    }
    static BasicOutcome refuse(const QString& text, const QString& title,
                               msg::Icon icon = msg::Icon::Information, Field focus_on = Field{}) {
        return refuse(msg::Message{text, title, msg::Buttons::Ok, icon, std::nullopt}, focus_on);
    }
    // Stopped without a message (a question answered No).
    static BasicOutcome cancelled(Field focus_on = Field{}) {
        BasicOutcome o;
        o.ok = false;
        o.focus = focus_on;
        return o;
    }
    // A write that failed: the whole event was rolled back and nothing was written.
    static BasicOutcome write_failed(const QString& reason, Field focus_on = Field{}) {
        return refuse(outcome_texts::write_failed() + reason, msg::title(QStringLiteral("REGRET")),
                      msg::Icon::Critical, focus_on);
    }
    // A read that failed: the window says so instead of showing an empty result.
    static BasicOutcome read_failed(const QString& reason, Field focus_on = Field{}) {
        return refuse(outcome_texts::read_failed() + reason, msg::title(QStringLiteral("REGRET")),
                      msg::Icon::Critical, focus_on);
    }
};

// The plain form, for calls whose window has no field to send the focus to.
enum class NoField { None };
using Outcome = BasicOutcome<NoField>;

// One entry of a list: the text shown and the code it carries.
struct Choice {
    QString text;
    qint64 code = 0;
    friend bool operator==(const Choice&, const Choice&) = default;
};
using Choices = std::vector<Choice>;

// What a window reads from the company file for a list or a check: the value,
// and why the read failed when it did (outcome not ok, the value left empty).
template <typename T>
struct Loaded {
    T value{};
    Outcome outcome;
};

}  // namespace qb
