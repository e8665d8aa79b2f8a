#pragma once
// What the bill window's source files share: twips to pixels, the questions
// and outcomes shown, and Enter in either of its forms.

#include <Qt>

#include "core/messages.h"
#include "core/outcome.h"

namespace qb::billing::bill_kit {

constexpr int kTwips = 15;  // twips per pixel

inline bool ask_yes(const msg::Message& m) { return msg::show(m) == msg::Answer::Yes; }

inline void show_outcome(const Outcome& o) {
    if (o.has_message()) msg::show(o.message);
}

inline bool is_enter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace qb::billing::bill_kit
