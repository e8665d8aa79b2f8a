/*
 * Turns the choices made in a listing window into a ListingPlan: a row filter, a heading formula,
 * a layout name and a destination. The planners touch neither database nor report; on bad input
 * they fill the caller's refusal with a message and the field to focus, and return nullopt. A
 * finished plan goes to run_listing, which loads it into the report control and starts it. The
 * loaders near the end read the products, parties and accounts offered for choice, with an ALL
 * entry first where a list is filled.
 */
#include "returns/note_listings.h"

#include "core/dates.h"
#include "core/db/event.h"
#include "core/module1.h"
#include "core/report/formula.h"
#include "core/text_rules.h"
#include "returns/listing_text.h"
#include "returns/note_listings_store.h"

namespace qb::returns::listings {

namespace t = listing_text;

namespace {

bool is_credit(NoteKind k) { return k == NoteKind::Credit; }

// The icon comes last so that it can default to Information; the transfer list is the caller that
// ends up passing None through check_dates.
ListingOutcome refuse(const QString& text, const QString& title, Field focus,
                      msg::Icon icon = msg::Icon::Information) {
    return ListingOutcome::refuse(text, title, icon, focus);
}

// The two date boxes must hold dates, From first.
bool check_dates(const QString& from_text, const QString& to_text, const QString& text,
                 const QString& title, msg::Icon icon, QDate* from, QDate* to,
                 ListingOutcome* refusal) {
    *from = parse_dmy(from_text);
    // From is tested before To, so when both boxes are bad the message points at From and *to is
    // left unwritten.
    if (!from->isValid()) {
        *refusal = refuse(text, title, Field::FromDate, icon);
        return false;
    }
    *to = parse_dmy(to_text);
    if (!to->isValid()) {
        *refusal = refuse(text, title, Field::ToDate, icon);
        return false;
    }
    return true;
}

// Builds the formula named hd as a quoted string; the title can contain a party or product name,
// so quoting is left to quote_text and not done by hand.
QString hd(const QString& title) { return QStringLiteral("hd=") + report::quote_text(title); }

// Screen has its own "_v" layouts; Preview and Printer share the plain ones.
QString mode_suffix(DisplayMode mode) {
    return mode == DisplayMode::Screen ? QStringLiteral("_v") : QString();
}

// Screen and Preview both go to the preview destination, so what tells them apart is the layout
// suffix from mode_suffix.
int destination_of(DisplayMode mode) {
    return mode == DisplayMode::Printer ? report::kToPrinter : report::kToPreview;
}

}  // namespace

// ---------------------------------------------------------------- note listings

Frames frames_for(Format format) {
    Frames f;
    // Each format turns on one frame and leaves the other flags at their defaults. The switch has
    // no default branch, so a new format needs its own case here.
    switch (format) {
        case Format::NumberWise:
            f.numbers = true;
            break;
        case Format::Daywise:
            f.dates = true;
            break;
        case Format::Partywise:
            f.party = true;
            break;
        case Format::Productwise:
            f.product = true;
            break;
    }
    return f;
}

// The name is put together from kind, grouping, detail level and mode: a debit, Partywise summary
// on Screen gives db_list_par_sum_v.qrb, and a credit, Daywise detail to the Printer gives
// crn_list_det.qrb. A layout of that name has to exist for each combination offered.
QString listing_layout(NoteKind kind, Format format, bool summary, DisplayMode mode) {
    QString by;
    // NumberWise and Daywise add no grouping part and so share one layout; they differ in the
    // selection formula alone.
    switch (format) {
        case Format::NumberWise:
        case Format::Daywise:
            break;
        case Format::Partywise:
            by = QStringLiteral("par_");
            break;
        case Format::Productwise:
            // Each listing has its own product layouts: a debit listing of
            // credit-note rows would list the wrong notes under its title.
            by = QStringLiteral("pur_");
            break;
    }
    return (is_credit(kind) ? QStringLiteral("crn_list_") : QStringLiteral("db_list_")) + by +
           (summary ? QStringLiteral("sum") : QStringLiteral("det")) + mode_suffix(mode) +
           QStringLiteral(".qrb");
}

// Checks the fields of the chosen format only, so bad input left in another frame does not block
// the listing. *refusal is written just when nullopt is returned.
std::optional<ListingPlan> plan_listing(const ListingRequest& r, ListingOutcome* refusal) {
    const bool credit = is_credit(r.kind);
    const QString notes =
        credit ? QStringLiteral("List Of Credit Notes") : QStringLiteral("List Of Debit Notes");
    const QString invalid_selection = credit ? t::kInvalidSelectionCredit : t::kInvalidSelection;
    ListingPlan plan;
    switch (r.format) {
        case Format::NumberWise: {
            const double from = val(r.from_no);
            const double to = val(r.to_no);
            // A credit listing starts at 0; a debit note number is never below 1.
            if (credit ? from < 0 : from <= 0) {
                *refusal = refuse(t::kInvalidData, t::invalid_data_title(), Field::FromNo);
                return std::nullopt;
            }
            // To must be above 0 for both kinds, so a credit range of 0 to 0 is refused although
            // its From value is accepted.
            if (to <= 0) {
                *refusal = refuse(t::kInvalidData, t::invalid_data_title(), Field::ToNo);
                return std::nullopt;
            }
            // The closing bracket here matches the one opened in plan.selection below. A credit
            // range of 1 to 5 becomes "(tonumber({inventory.pur_bill_no}) in 1 to 5)"; tonumber
            // makes the comparison numeric.
            const QString range = QStringLiteral(" in ") + report::number_literal(from) +
                                  QStringLiteral(" to ") + report::number_literal(to) + u')';
            plan.selection = credit ? QStringLiteral("(tonumber({inventory.pur_bill_no})") + range
                                    : QStringLiteral("({bills.inv_no_debit}") + range;
            // The heading repeats the numbers as typed, while the filter uses the parsed values.
            plan.hd =
                hd(notes + QStringLiteral(" From ") + r.from_no + QStringLiteral(" To ") + r.to_no);
            break;
        }
        case Format::Daywise: {
            QDate from, to;
            if (!check_dates(r.from_date, r.to_date, t::kInvalidDate, t::invalid_data_title(),
                             msg::Icon::Information, &from, &to, refusal))
                return std::nullopt;
            // Credit notes are dated by their inventory rows and debit notes by their bills, so
            // the kind decides the table as well as the field.
            plan.selection = (credit ? QStringLiteral("{inventory.pur_bill_dt} in ")
                                     : QStringLiteral("{bills.inv_date} in ")) +
                             report::date_literal(from) + QStringLiteral(" to ") +
                             report::date_literal(to);
            plan.hd = hd(notes + QStringLiteral(" From ") + r.from_date + QStringLiteral(" To ") +
                         r.to_date);
            break;
        }
        case Format::Partywise: {
            // An absent party means nothing was picked and is refused; ALL counts as a pick.
            if (!r.party) {
                *refusal = refuse(invalid_selection, t::invalid_data_title(), Field::Party);
                return std::nullopt;
            }
            // For ALL the selection stays empty, which leaves the rows unfiltered, and only the
            // heading speaks of grouping.
            if (r.party->all) {
                plan.hd = hd(notes + QStringLiteral(" Grouped By Party"));
            } else {
                const QString name = r.party->text.trimmed();
                // Credit parties are matched by name because load_listing_lists gives each
                // customer code 0; debit parties carry a real account code and are matched by it.
                // Filtering credit notes by code would therefore not tell customers apart.
                plan.selection =
                    credit ? QStringLiteral("{inventory.cr_name}=") + report::quote_text(name)
                           : QStringLiteral("{bills.code} =") +
                                 report::number_literal(static_cast<double>(r.party->code));
                plan.hd = hd(notes + QStringLiteral(" Of ") + name);
            }
            break;
        }
        case Format::Productwise: {
            if (!r.product) {
                *refusal = refuse(invalid_selection, t::invalid_data_title(), Field::Product);
                return std::nullopt;
            }
            if (r.product->all) {
                plan.hd = hd(notes + (credit ? QStringLiteral(" Grouped By Product.")
                                             : QStringLiteral(" Grouped By Product")));
            } else {
                // Products carry their mcode in both kinds of list, so one filter on
                // medicines.mcode serves credit and debit alike.
                plan.selection = QStringLiteral("{medicines.mcode}=") +
                                 report::number_literal(static_cast<double>(r.product->code));
                plan.hd = hd(notes + QStringLiteral(" Of ") + r.product->text.trimmed());
            }
            break;
        }
    }
    // Reached only after the checks of the chosen format have passed, so a returned plan always
    // has its layout and destination set.
    plan.layout = listing_layout(r.kind, r.format, r.summary, r.mode);
    plan.destination = destination_of(r.mode);
    return plan;
}

// ---------------------------------------------------------------- VAT return lists

std::optional<ListingPlan> plan_vat_list(NoteKind kind, const QString& from_date,
                                         const QString& to_date, DisplayMode mode,
                                         ListingOutcome* refusal) {
    // Both dates are required here; unlike plan_listing there is no format to choose, and the kind
    // decides the date field, the heading and the layout.
    QDate from, to;
    if (!check_dates(from_date, to_date, t::kInvalidDate, t::invalid_data_title(),
                     msg::Icon::Information, &from, &to, refusal))
        return std::nullopt;
    const bool credit = is_credit(kind);
    ListingPlan plan;
    plan.selection = (credit ? QStringLiteral("{inventory.pur_bill_dt} in ")
                             : QStringLiteral("{bills.inv_date} in ")) +
                     report::date_literal(from) + QStringLiteral(" to ") + report::date_literal(to);
    plan.hd = hd((credit ? QStringLiteral("List Of Credit Notes From ")
                         : QStringLiteral("List Of Debit Notes From ")) +
                 from_date + QStringLiteral(" To ") + to_date);
    // The credit list has one layout for every mode.
    plan.layout = credit
                      ? QStringLiteral("vat_crn_list_sum.qrb")
                      : QStringLiteral("db_list_sum") + mode_suffix(mode) + QStringLiteral(".qrb");
    // The destination still follows the mode for credit notes, so with their single layout Screen
    // and Preview give the same plan.
    plan.destination = destination_of(mode);
    return plan;
}

// ---------------------------------------------------------------- transfer notes

std::optional<ListingPlan> plan_transfer_list(const QString& from_date, const QString& to_date,
                                              ListingOutcome* refusal) {
    QDate from, to;
    // The message has neither icon nor a title of its own.
    if (!check_dates(from_date, to_date, t::kInvalidData, QString(), msg::Icon::None, &from, &to,
                     refusal))
        return std::nullopt;
    ListingPlan plan;
    // This filter spells its dates in the Named style and uses two comparisons, both inclusive, so
    // notes of the first and last day are listed.
    plan.selection = QStringLiteral("{Inventory.vdate}>=") +
                     report::date_literal(from, report::DateSpelling::Named) +
                     QStringLiteral(" and {Inventory.vdate}<=") +
                     report::date_literal(to, report::DateSpelling::Named);
    plan.layout = QStringLiteral("tr_note.rpt");
    // Makes run_listing leave the control's destination as it is. The plan also has no heading, so
    // no heading formula is written.
    plan.sets_destination = false;
    return plan;
}

// ---------------------------------------------------------------- supplier listings

std::optional<ListingPlan> plan_dblist(const QString& from_date, const QString& to_date,
                                       const std::optional<ListChoice>& account, DisplayMode mode,
                                       ListingOutcome* refusal) {
    QDate from, to;
    if (!check_dates(from_date, to_date, t::kInvalidDate, t::information_title(),
                     msg::Icon::Information, &from, &to, refusal))
        return std::nullopt;
    // Tested after the dates, so a bad date is reported first when both are wrong.
    if (!account) {
        *refusal = refuse(t::kInvalidSelection, t::information_title(), Field::Accounts);
        return std::nullopt;
    }
    // Debit-note lines by their bill date: the note date field is never
    // written, and a kit bill (op 5) is no debit note.
    const QString period = QStringLiteral("{bills.inv_date} >=") +
                           report::date_literal(from, report::DateSpelling::Spaced) +
                           QStringLiteral(" and {bills.inv_date}<=") +
                           report::date_literal(to, report::DateSpelling::Spaced);
    // Here the heading is written from the parsed dates through format_dmy, whereas the other
    // planners repeat the text as typed.
    const QString dates = QStringLiteral(" From ") + format_dmy(from) + QStringLiteral(" To ") +
                          format_dmy(to) + u'.';
    ListingPlan plan;
    // Even for ALL the filter keeps the op and period conditions; choosing an account only adds
    // its code.
    if (account->all) {
        plan.selection = QStringLiteral("{bills.op}=4 and ") + period;
        plan.hd = hd(QStringLiteral("List Of Debit Notes") + dates);
    } else {
        plan.selection = QStringLiteral("{bills.op}=4 and {ledger_acts.code}=") +
                         report::number_literal(static_cast<double>(account->code)) +
                         QStringLiteral(" and  ") + period;
        plan.hd = hd(QStringLiteral("List Of Debit Notes Belonging To ") + account->text + dates);
    }
    plan.layout = QStringLiteral("db_list") + mode_suffix(mode) + QStringLiteral(".qrb");
    plan.destination = destination_of(mode);
    return plan;
}

// Builds the supplier listing that comes in a summary and a detail form. It differs from
// plan_dblist in its layouts, its date spelling and the formula slot of its heading.
std::optional<ListingPlan> plan_deb_lis(const QString& from_date, const QString& to_date,
                                        const std::optional<ListChoice>& account, bool summary,
                                        DisplayMode mode, ListingOutcome* refusal) {
    QDate from, to;
    if (!check_dates(from_date, to_date, t::kInvalidDate, t::invalid_data_title(),
                     msg::Icon::Information, &from, &to, refusal))
        return std::nullopt;
    if (!account) {
        *refusal = refuse(t::kInvalidData, t::invalid_data_title(), Field::Accounts);
        return std::nullopt;
    }
    ListingPlan plan;
    plan.selection = QStringLiteral("({bills.inv_date} in ") + report::date_literal(from) +
                     QStringLiteral(" to ") + report::date_literal(to) + u')';
    // The account condition is a bracketed addition to the period: code 12 appends " and
    // ({bills.code} =12)", and ALL appends nothing.
    if (!account->all)
        plan.selection += QStringLiteral(" and ({bills.code} =") +
                          report::number_literal(static_cast<double>(account->code)) + u')';
    const QString what = summary ? QStringLiteral("Summary Of Debit Notes")
                                 : QStringLiteral("Detail List Of Debit Notes");
    const QString of = account->all ? QString() : QStringLiteral(" Of ") + account->text;
    plan.hd = hd(what + of + QStringLiteral(" From ") + from_date + QStringLiteral(" To ") +
                 to_date + u'.');
    // run_listing stores the heading at this index of the control's formulas, so the layouts
    // chosen below must take hd from there.
    plan.hd_slot = 2;
    plan.layout = (summary ? QStringLiteral("sales_deb_sum") : QStringLiteral("sales_deb_lis")) +
                  mode_suffix(mode) + QStringLiteral(".qrb");
    // "Printer" prints.
    plan.destination = destination_of(mode);
    return plan;
}

// Loads a plan into a report control that may still hold the settings of an earlier listing. The
// caller supplies the resolved layout path and the range of formulas to clear; the result is that
// of crpt.run().
bool run_listing(const ListingPlan& plan, report::ReportControl& crpt, const QString& data_file,
                 const QString& layout_path, int first_formula, int last_formula) {
    crpt.selection_formula.clear();
    // Must come before the heading is set, or it could wipe it. It also removes an earlier heading
    // when the new plan has none.
    crpt.clear_formulas(first_formula, last_formula);
    crpt.data_files[0] = data_file;
    crpt.report_file_name = layout_path;
    // Assigned even when empty, so an ALL listing does not inherit the filter of the previous run.
    crpt.selection_formula = plan.selection;
    if (!plan.hd.isEmpty()) crpt.formulas[plan.hd_slot] = plan.hd;
    if (plan.sets_destination) crpt.destination = plan.destination;
    return crpt.run();
}

// ---------------------------------------------------------------- lists

ListingLists load_listing_lists(NoteKind kind, const QString& data_file) {
    // Filled step by step: on an early return or a read error, whatever was loaded so far stays in
    // the result and a message explains the rest.
    ListingLists out;
    const bool credit = is_credit(kind);
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
        const db::Rows products = store::listed_products(*db);
        if (products.empty()) {
            // Without products a credit listing stops here, with no parties, dates or highest
            // number. A debit listing reports it, leaves its product list unset and goes on to the
            // suppliers.
            out.messages.push_back(msg::Message{credit ? t::kNoProducts : t::kNoProductsBilling,
                                                t::kDataNotFoundTitle, msg::Buttons::Ok,
                                                msg::Icon::Critical, std::nullopt});
            if (credit) return out;
        } else {
            Choices list{Choice{t::kAll, 0}};
            for (const db::Row& p : products)
                list.push_back(Choice{p.text(QStringLiteral("mname")) + QStringLiteral(" >> ") +
                                          p.text(QStringLiteral("packing")),
                                      p.integer(QStringLiteral("mcode"))});
            out.products = std::move(list);
        }
        if (credit) {
            // Set before the customers are read, so it holds even when no credit notes are found.
            out.dates = true;
            const db::Rows names = store::credit_note_customers(*db);
            if (names.empty()) {
                out.messages.push_back(msg::Message{t::kNoCreditNotes, t::required_data_title(),
                                                    msg::Buttons::Ok, msg::Icon::Critical,
                                                    std::nullopt});
                return out;
            }
            Choices list{Choice{t::kAll, 0}};
            for (const db::Row& n : names)
                list.push_back(Choice{n.text(QStringLiteral("name")), 0});
            out.parties = std::move(list);
            const QVariant n = store::highest_credit_note_no(*db);
            // A null maximum becomes an empty text instead of 0. Format 'g' with 15 digits writes
            // a whole number plainly, so 1234.0 gives "1234".
            out.highest = n.isNull() ? QString() : QString::number(n.toDouble(), 'g', 15);
        } else {
            Choices list{Choice{t::kAll, 0}};
            const db::Rows suppliers = store::supplier_accounts(*db);
            // Having no suppliers is reported but does not stop the load: the list is still
            // delivered with ALL as its single entry.
            if (suppliers.empty())
                out.messages.push_back(msg::Message{t::kNoLedgerAccounts, t::required_data_title(),
                                                    msg::Buttons::Ok, msg::Icon::Critical,
                                                    std::nullopt});
            for (const db::Row& s : suppliers)
                list.push_back(
                    Choice{s.text(QStringLiteral("name")), s.integer(QStringLiteral("code"))});
            out.parties = std::move(list);
            out.dates = true;
        }
    } catch (const db::DbError& e) {
        // Caught here, so a DbError reaches the caller as one more message after those already
        // collected.
        out.messages.push_back(ListingOutcome::read_failed(e.message()).message);
    }
    return out;
}

namespace {

Choices account_entries(const db::Rows& rows, const QString& all, const QString& blanks) {
    Choices list;
    // With no accounts the list is empty, without even an ALL entry, so a caller can recognise the
    // case by emptiness.
    if (rows.empty()) return list;
    list.push_back(Choice{all, 0});
    for (const db::Row& a : rows)
        list.push_back(Choice{
            a.text(QStringLiteral("name")) + blanks + a.text(QStringLiteral("city")).toUpper(),
            a.integer(QStringLiteral("code"))});
    return list;
}

}  // namespace

// Offers cash and supplier accounts, with three blanks before the city; deb_lis_accounts offers
// every account, with one.
Choices dblist_accounts(db::Database& db) {
    return account_entries(store::cash_and_supplier_accounts(db), t::kDbListAll,
                           QStringLiteral("   "));
}

Choices deb_lis_accounts(db::Database& db) {
    return account_entries(store::every_account(db), t::kDebLisAll, QStringLiteral(" "));
}

Loaded<Choices> dblist_accounts(const QString& data_file) {
    // The lambda passes an open Database, so the call resolves to the overload above and does not
    // recurse. The list is built completely while the shared read is open.
    return db::read_shared(data_file, [](db::Database& db) { return dblist_accounts(db); });
}

Loaded<Choices> deb_lis_accounts(const QString& data_file) {
    return db::read_shared(data_file, [](db::Database& db) { return deb_lis_accounts(db); });
}

}  // namespace qb::returns::listings
