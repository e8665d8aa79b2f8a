#include "masters/ui/data_read.h"

#include "core/db/database.h"
#include "core/messages.h"
#include "masters/masters_text.h"

namespace qb::masters {

bool read_or_say(const std::function<void()>& read) {
    try {
        read();
        return true;
    } catch (const db::DbError& e) {
        msg::show(masters_text::kReadFailed + e.message(), masters_text::kTitleRegret,
                  msg::Buttons::Ok, msg::Icon::Critical);
        return false;
    }
}

}  // namespace qb::masters
