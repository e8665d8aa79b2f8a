/*
 * Prepares the printed list of vouchers in three steps: listing_accounts fills the account choice,
 * voucher_listing turns the request into a selection formula and a title, and prepare_listing
 * loads both into a report control. The run's outcome has to be checked before the last step,
 * because a refused request leaves selection and title empty.
 */
#include "vouchers/voucher_listing.h"

#include <algorithm>

#include "core/dates.h"
#include "core/report/formula.h"
#include "vouchers/settlement_store.h"

namespace qb::vouchers {

namespace {

ListingOutcome invalid(ListingField focus) {
    return ListingOutcome::refuse(msg::Message{QStringLiteral("INVALID DATA"), msg::kProduct,
                                               msg::Buttons::Ok, msg::Icon::None, std::nullopt},
                                  focus);
}

// CN and DN have their own words; any other type is titled as journal vouchers.
QString kind_words(const QString& type) {
    if (type == QStringLiteral("CN")) return QStringLiteral("Credit Vouchers");
    if (type == QStringLiteral("DN")) return QStringLiteral("Debit Vouchers");
    return QStringLiteral("Journal Vouchers");
}

// Writes a date as a formula literal: 5 April 2024 becomes "Date (2024, 04, 05)".
QString engine_date(const QDate& d) {
    return QStringLiteral("Date (") + d.toString(QStringLiteral("yyyy, MM, dd")) +
           QStringLiteral(")");
}

}  // namespace

ListingAccounts listing_accounts(const QString& data_file, const db::RetryPolicy& retry) {
    ListingAccounts out;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        for (const db::Row& a : settlement_store::listing_accounts(*db))
            out.entries.push_back({a.text(QStringLiteral("Name")) + QStringLiteral(" ") +
                                       a.text(QStringLiteral("city")).toUpper(),
                                   a.integer(QStringLiteral("code"))});
    } catch (const db::DbError& e) {
        // The function carries on after a failed read, so the caller gets the error together with
        // a list that still starts with the entry for all accounts.
        out.outcome = ListingOutcome::read_failed(e.message(), ListingField::Account);
    }
    // Sorting on the joined text puts accounts of the same name in order of city. The entry for
    // all accounts goes in afterwards, so its place at the top does not depend on how it compares.
    std::stable_sort(out.entries.begin(), out.entries.end(),
                     [](const Choice& a, const Choice& b) { return a.text < b.text; });
    out.entries.insert(out.entries.begin(), Choice{kListingAll, 0});
    return out;
}

ListingRun voucher_listing(const ListingRequest& r) {
    ListingRun run;
    const QDate from = parse_dmy(r.from_text);
    const QDate to = parse_dmy(r.to_text);
    // The first failing check decides the focus: account, then start date, then end date. An
    // account entry is needed even when all is set.
    if (!r.account) {
        run.outcome = invalid(ListingField::Account);
        return run;
    }
    if (!from.isValid()) {
        run.outcome = invalid(ListingField::From);
        return run;
    }
    if (!to.isValid()) {
        run.outcome = invalid(ListingField::To);
        return run;
    }
    const QString type = QStringLiteral("{daybok.vouctype}=") + report::quote_text(r.type);
    const QString dates = QStringLiteral(" {daybok.date} in ") + engine_date(from) +
                          QStringLiteral(" to ") + engine_date(to);
    const QString span =
        QStringLiteral(" From ") + format_dmy(from) + QStringLiteral(" To ") + format_dmy(to);
    // With all set, the chosen entry's code is not used. Otherwise the account may stand on either
    // side of the journal row; for code 12 the middle part reads "and({daybok.recact}=12 or
    // {daybok.payact}=12) and". The brackets keep the "or" from loosening the type and date
    // conditions.
    if (r.all) {
        run.selection = type + QStringLiteral(" and") + dates;
        run.title = QStringLiteral("List Of ") + kind_words(r.type) + span;
    } else {
        const QString c = QString::number(r.account->code);
        run.selection = type + QStringLiteral(" and({daybok.recact}=") + c +
                        QStringLiteral(" or {daybok.payact}=") + c + QStringLiteral(") and") +
                        dates;
        run.title = QStringLiteral("List Of ") + kind_words(r.type) + QStringLiteral(" Of ") +
                    r.account->text + span;
    }
    run.outcome = ListingOutcome::done();
    return run;
}

void prepare_listing(report::ReportControl& control, const ListingRun& run,
                     const QString& data_file) {
    // What an earlier run left on the control is cleared first. Formula 0 is outside the cleared
    // range because it is assigned below.
    control.selection_formula.clear();
    control.clear_formulas(1, 10);
    control.data_files.clear();
    control.data_files[0] = data_file;
    control.report_file_name = QStringLiteral("jv.qrb");
    control.selection_formula = run.selection;
    control.formulas[0] = QStringLiteral("hd=") + report::quote_text(run.title);
}

}  // namespace qb::vouchers
