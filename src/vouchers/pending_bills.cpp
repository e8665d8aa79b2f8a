/*
 * Builds a pending-bills report in two steps: a fill that works out the rows and describes the
 * run, and a step that copies that description onto the report control. The fill checks the
 * request, reads accounts and open bills from the data file opened read-only, replaces the rows of
 * the scratch table, and only then describes the run. A refusal or a caught database error comes
 * back in the outcome with the run left at its defaults, so the outcome must be looked at before
 * the run is used.
 */
#include "vouchers/pending_bills.h"

#include "core/dates.h"
#include "core/db/event.h"
#include "core/program_dir.h"
#include "core/report/formula.h"
#include "vouchers/settlement.h"
#include "vouchers/settlement_store.h"

namespace qb::vouchers {

namespace {

const QString kAll = QStringLiteral("ALL");
const QString kTitleInvalidSelection = msg::title(QStringLiteral("INVALID SELECTION."));

PendingOutcome refuse(const QString& text, PendingField focus) {
    return PendingOutcome::refuse(text, kTitleInvalidSelection, msg::Icon::Question, focus);
}

// The name is put together from the choice, so a layout must exist for each combination:
// receivables, summary, on screen gives pen_bills_sum_v.rpt, while payables, detailed, to the
// printer gives pay_bills.rpt. Preview and Printer share a layout.
QString layout_of(const PendingRequest& r) {
    QString name =
        r.which == Pending::Receivables ? QStringLiteral("pen_bills") : QStringLiteral("pay_bills");
    if (r.summary) name += QStringLiteral("_sum");
    if (r.display == Display::Screen) name += QStringLiteral("_v");
    return name + QStringLiteral(".rpt");
}

QString title_of(const PendingRequest& r, const QDate& due) {
    QString hd = QStringLiteral("List Of Pending Bills Of ") + r.chosen->text +
                 QStringLiteral(" With Due Date <= ") + format_dmy(due);
    if (r.summary)
        hd += QStringLiteral("  Summary");
    else if (r.which == Pending::Receivables)
        hd += QStringLiteral(" Grouped By Area, Name.");
    else
        hd += QStringLiteral(" Grouped By Name.");
    return hd;
}

}  // namespace

PendingLists pending_lists(Pending which, const QString& data_file, const db::RetryPolicy& retry) {
    PendingLists out;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        if (which == Pending::Receivables) {
            // Areas have no code, so 0 is a filler and the entry's text is what selects the
            // accounts later. For supplier groups it is the code that selects.
            out.entries.push_back({kAll, 0});
            for (const QString& a : settlement_store::areas(*db)) out.entries.push_back({a, 0});
        } else {
            for (const db::Row& g : settlement_store::supplier_groups(*db))
                out.entries.push_back(
                    {g.text(QStringLiteral("Name")), g.integer(QStringLiteral("code"))});
        }
    } catch (const db::DbError& e) {
        // Entries added before the error stay in the list, so the outcome, not an empty list,
        // tells the caller that reading failed.
        out.outcome = PendingOutcome::read_failed(e.message(), PendingField::Group);
    }
    return out;
}

std::optional<PendingOutcome> check_pending(const PendingRequest& r) {
    // This test comes first because the fill reads the chosen entry without testing it again.
    if (!r.chosen) return refuse(QStringLiteral("SELECT GROUP FROM LIST."), PendingField::Group);
    if (!parse_dmy(r.due_text).isValid())
        return refuse(QStringLiteral("INVALID DATE."), PendingField::Date);
    return std::nullopt;
}

PendingResult fill_pending_bills(const PendingRequest& r, const QString& data_file,
                                 const QString& program_dir, const db::RetryPolicy& retry) {
    PendingResult out;
    if (auto refusal = check_pending(r)) {
        out.outcome = *refusal;
        return out;
    }
    const QDate due = parse_dmy(r.due_text);
    const bool receivables = r.which == Pending::Receivables;
    const BillSet set = receivables ? BillSet::Receivable : BillSet::Payable;

    std::vector<settlement_store::PendingRow> rows;
    bool any_account = false;
    QString scratch;
    try {
        scratch = scratch_db_path(program_dir, ScratchDb::Temp);
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        // The all flag, not the text, lifts the area filter: passing "ALL" as an area would match
        // only accounts whose lzone is literally ALL.
        const db::Rows accounts =
            receivables ? settlement_store::receivable_accounts(
                              *db, r.all ? std::nullopt : std::optional<QString>(r.chosen->text))
                        : settlement_store::payable_accounts(*db, r.chosen->code);
        any_account = !accounts.empty();
        // Zone by account code, looked up for each bill below. For payables the query returns the
        // city under the name zone, so that column then holds cities.
        std::map<qint64, QString> zone;
        for (const db::Row& a : accounts)
            zone[a.integer(QStringLiteral("code"))] = a.text(QStringLiteral("zone"));
        // This must describe the same choice as the accounts query above. If the two drifted
        // apart, a bill's party would be missing from the map and its row would get an empty zone.
        Parties parties;
        parties.kind = receivables ? Parties::Kind::Receivables : Parties::Kind::Payables;
        parties.code = receivables ? 0 : r.chosen->code;
        if (receivables && !r.all) parties.area = r.chosen->text;
        // One statement for every account of the choice.
        for (const OpenBill& b : open_bills(*db, set, parties, due)) {
            settlement_store::PendingRow row;
            row.num = b.bill_no;
            row.bdate = b.date;
            row.due_dt = b.due;
            row.bamount = b.net();
            row.nbamount = b.net_payable();
            row.ramount = b.settled;
            // The balance leaves the bill's additions and deductions out, while net_bal counts
            // them: net 900, settled 300 and add1 50 give balamount 600 and net_bal 650.
            row.balamount = b.balance();
            row.type = b.type;
            row.net_bal = b.net_balance();
            row.zone = zone[b.party];
            row.act = b.party;
            rows.push_back(row);
        }
    } catch (const db::DbError& e) {
        out.outcome = PendingOutcome::read_failed(e.message(), PendingField::Group);
        return out;
    }
    // The scratch file is this program's own: no other station's fill can
    // replace the rows before the report reads them.
    const PendingOutcome filled = db::write_event(
        scratch,
        [&](db::Database& db) {
            // Emptying and filling belong to one event. The delete runs even when there are no
            // rows to add, so bills of an earlier fill do not linger in the table.
            settlement_store::clear_pending(db);
            settlement_store::add_pending(db, rows);
            return PendingOutcome::done();
        },
        retry,
        [](const db::DbError& e) {
            return PendingOutcome::read_failed(e.message(), PendingField::Group);
        });
    if (!filled.ok) {
        out.outcome = filled;
        return out;
    }
    // No account in the choice is refused, but accounts without an open bill are not: that run
    // succeeds with 0 rows. The test stands after the write, so the scratch table has been emptied
    // by then.
    if (!any_account) {
        out.outcome = PendingOutcome::refuse(QStringLiteral("NO ACCOUNTS FOUND IN SELECTED ZONE."),
                                             msg::title(QStringLiteral("DATA NOT FOUND.")),
                                             msg::Icon::Information, PendingField::Group);
        return out;
    }
    out.rows = static_cast<int>(rows.size());
    out.run.layout = layout_of(r);
    out.run.destination = r.display == Display::Printer ? report::kToPrinter : report::kToPreview;
    // The positions matter: the scratch file with the bills is data file 0 and the main data file
    // is 1.
    out.run.data_files[0] = scratch;
    out.run.data_files[1] = data_file;
    out.run.formulas[0] = QStringLiteral("hd=") + report::quote_text(title_of(r, due));
    // Only payables set formula 1. A receivables run leaves it out and relies on the control's
    // formulas being cleared before the run is applied.
    if (!receivables)
        out.run.formulas[1] =
            QStringLiteral("col_hd=") + report::quote_text(QStringLiteral("Amt Paid"));
    out.outcome = PendingOutcome::done(out.rows);
    return out;
}

void prepare_pending(report::ReportControl& control, const PendingRun& run) {
    control.selection_formula.clear();
    // The control may still hold formulas of an earlier run. The loop below sets only those
    // present in this run, so without clearing, a payables col_hd would carry over into a
    // receivables report.
    control.clear_formulas(0, 10);
    control.report_file_name = run.layout;
    control.data_files = run.data_files;
    for (const auto& [i, f] : run.formulas) control.formulas[i] = f;
    control.destination = run.destination;
}

}  // namespace qb::vouchers
