/*
 * Carries Master's Details between the window's typed text and the data file, turning a missing
 * row or a failed read into a MasterOutcome that also tells the window where to go. Loading reads
 * through the store and hands back details and outcome together. Saving cleans a copy of the typed
 * details, checks it, writes it in one event, and touches the shared Module1 only after that event
 * succeeds.
 */
#include "shell/settings.h"

#include <cmath>

#include "core/db/event.h"
#include "core/messages.h"
#include "core/text_rules.h"
#include "shell/admin_text.h"
#include "shell/settings_store.h"

namespace qb::shell {

namespace {

MasterOutcome no_row() {
    return MasterOutcome::refuse(admin_text::kDatabaseError, admin_text::kCriticalErrorTitle,
                                 msg::Icon::Critical, MasterFocus::CloseWindow);
}

}  // namespace

// The fraction is cut off before the test for 0, so "12.7" gives 12 but "0.5" gives 20; a negative
// number passes through unchanged.
int items_per_bill_value(const QString& box_text) {
    const double v = std::trunc(val(box_text));
    return v == 0 ? 20 : static_cast<int>(v);
}

// With a missing row or a failed read, details keeps its defaults, so look at outcome before using
// it.
MasterLoad load_master_details(const QString& data_file, const db::RetryPolicy& policy) {
    MasterLoad load;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, policy);
        const auto details = store::master_details(*db);
        db->close();
        if (!details) {
            load.outcome = no_row();
            return load;
        }
        load.details = *details;
    } catch (const db::DbError& e) {
        load.outcome = MasterOutcome::read_failed(e.message());
    }
    return load;
}

MasterOutcome save_master_details(const QString& data_file, const MasterDetails& typed, Module1& m,
                                  const db::RetryPolicy& policy) {
    MasterDetails d = typed;
    for (int i = 0; i < kFirmDetailCount; ++i) {
        QString& value = d.details[static_cast<size_t>(i)];
        value = value.trimmed();
        // Index 0, the firm name, gets no "-", so that a blank name is still empty at the check
        // below.
        if (i > 0 && value.isEmpty()) value = QStringLiteral("-");
    }
    if (d.details[0].isEmpty())
        return MasterOutcome::refuse(admin_text::kInvalidData, QString(), msg::Icon::None,
                                     MasterFocus::FirmName);
    const int items = items_per_bill_value(typed.items_per_bill);
    const MasterOutcome o = db::write_event(
        data_file,
        [&](db::Database& db) {
            // An UPDATE on an empty table changes no row and raises no error, so without this test
            // a file with no settings row would seem saved.
            if (!store::has_settings_row(db)) return no_row();
            store::write_master_details(db, d, items);
            return MasterOutcome::done();
        },
        policy);
    if (!o.ok) return o;
    // These three take effect at once; the MRP basis waits for the next login.
    m.batch_list_on = flag(typed.batch_list);
    m.restrict_vat = flag(typed.restrict_vat);
    m.max_bill_items = static_cast<std::int16_t>(items);
    return o;
}

}  // namespace qb::shell
