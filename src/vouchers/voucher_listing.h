#pragma once
// The voucher listing: the journal vouchers, credit notes or debit notes
// dated within a range, for every account or one, printed through jv.qrb.

#include <QString>
#include <map>
#include <optional>

#include "core/db/database.h"
#include "core/outcome.h"
#include "core/report/report_control.h"

namespace qb::vouchers {

enum class ListingField { None, Account, From, To };  // Combo1, tex1, tex2
using ListingOutcome = BasicOutcome<ListingField>;

inline const QString kListingAll = QStringLiteral("  All  ");

// "  All  " (code 0) first, then every account as its name, a blank and its
// city in capitals, in the order of that text.
struct ListingAccounts {
    ListingOutcome outcome;
    Choices entries;
};
ListingAccounts listing_accounts(const QString& data_file, const db::RetryPolicy& retry = {});

struct ListingRequest {
    std::optional<Choice> account;        // the chosen entry; nullopt when none
    bool all = false;                     // the first entry is chosen
    QString type = QStringLiteral("JV");  // JV, CN or DN
    QString from_text;                    // tex1 as shown
    QString to_text;                      // tex2 as shown
};

struct ListingRun {
    ListingOutcome outcome;  // not ok: show the message, print nothing
    QString selection;
    QString title;  // named formula 0
};
// The checks, then the selection and title of the run.
ListingRun voucher_listing(const ListingRequest& r);

// Sets a report control for the run: jv.qrb over the company file, to the preview.
void prepare_listing(report::ReportControl& control, const ListingRun& run,
                     const QString& data_file);

}  // namespace qb::vouchers
