/*
 * Turns the contents of a voucher window into journal rows and back again. Each line is written to
 * the journal as soon as it is added, so saving later only releases rows that are already there.
 * The writing steps run through in_one_event, and VoucherState and VoucherInputs change only after
 * it answers true, so a failed step leaves the window as it was. The grid cells carry the row's
 * rec_counter, account codes and settlement, and taking back or saving works from those cells. The
 * VoucherKind behind the state selects the checks, the numbering, the bill set and the way a
 * finished step ends.
 */
#include "vouchers/voucher_entry.h"

#include <cmath>

#include "core/dates.h"
#include "core/db/event.h"
#include "core/db/numbering.h"
#include "core/text_rules.h"
#include "vouchers/journal_store.h"
#include "vouchers/vouchers_text.h"

namespace qb::vouchers {

namespace t = text;

// Copies the values out of module1(), so one operation works with the same file, year and user
// from start to end. The retry policy keeps its default.
VoucherContext voucher_context() {
    const Module1& m = module1();
    VoucherContext c;
    c.data_file = m.data_file_path;
    c.program_dir = m.program_dir;
    c.fy_start = m.fy_start;
    c.fy_end = m.fy_end;
    c.user_id = m.user_id;
    return c;
}

namespace {

// The comparisons with this date are strict: 31/03/1995 is dropped and 01/04/1995 is kept.
// add_line applies it to cheque dates unless the kind sets cheque_date_always; load_voucher
// applies it to clearing dates.
const QDate kChequeDateFloor(1995, 3, 31);

Outcome invalid(const QString& text, Field focus) {
    return Outcome::refuse(text, t::kTitleInvalidData, msg::Icon::Critical, focus);
}

Outcome data_access_failure() {
    return Outcome::refuse(t::kUnableToGet, t::kTitleDataAccessFailure, msg::Icon::Critical,
                           Field::Credit);
}

// Returned before the state or the inputs are touched, so the grid still shows what it showed.
Step failed() { return Step{data_access_failure(), false, End::FocusCredit}; }

// The answer when there is nothing to act on, such as saving without a line: no refusal, just the
// beep and the focus on the credit box.
Step beep_only() {
    Step s;
    s.outcome = Outcome::cancelled(Field::Credit);
    s.beep = true;
    return s;
}

// Zero passes here and is refused by check_line. An empty result means only that the amount is out
// of range, and add_line may dereference it because check_line has run first.
std::optional<double> amount_of(const QString& text) {
    const double v = val(text);
    // beyond the limit the journal's sums would leave the money type
    if (!amount_within_limit(v)) return std::nullopt;
    return v;
}

// A number made of blanks counts as no cheque. That switches off the cheque date check, and
// add_line then also leaves out the cheque date, the post-dated mark and the clearing date.
bool has_cheque(const VoucherInputs& in) { return !in.cheque_no.trimmed().isEmpty(); }

bool voucher_date_ok(const QDate& d, const VoucherContext& c) {
    return d.isValid() && within(d, c.fy_start, c.fy_end);
}

// Cheque and clearing dates are bounded from below only, since a post-dated cheque may fall after
// the end of the year. The first day of the year itself passes.
bool not_before_year(const QDate& d, const VoucherContext& c) {
    return d.isValid() && d >= c.fy_start;
}

QString date_cell(const QDate& d) { return format_dmy(d); }

// One event: a DbError anywhere rolls it back whole and answers the
// data-access failure.
template <typename Work>
bool in_one_event(const VoucherContext& c, Work&& work) {
    // True means that the event was committed, not that the work was accepted. The lambda answers
    // done whenever work returns, so work reports a refusal through captured variables and has to
    // return before its first write.
    return db::write_event(
               c.data_file,
               [&](db::Database& db) {
                   work(db);
                   return Outcome::done();
               },
               c.retry)
        .ok;
}

// The account whose bills the line settles: recact for a payment, where the party is the debit
// side, and payact for a receipt.
qint64 party_of(const VoucherKind& k, const journal::Line& line) {
    return k.party == Field::Debit ? line.recact : line.payact;
}

// Keeps the number and its label in step; outside finished(), the number is set here alone.
void set_number(VoucherState& s, qint64 vno) {
    s.current_vno = vno;
    s.number_label = QString::number(vno);
}

// number_label is left standing, so the number of the voucher just finished stays readable. With
// no lines and a zero number, the next Add starts a new voucher, in a modification window too.
void finished(VoucherState& s) {
    s.lines.clear();
    s.current_vno = 0;
    s.total_label.clear();
}

}  // namespace

// Answers the first refusal found, or nullopt when the line may be added, without reading the data
// file. Date, accounts and amount are checked for every kind in a fixed order; the kind's own list
// adds the rest. add_line relies on this before it dereferences the accounts and the amount.
std::optional<Outcome> check_line(const VoucherKind& kind, const VoucherInputs& in,
                                  const VoucherContext& c) {
    // a: the voucher date, within the financial year
    const QDate voucher_date = parse_dmy(in.date);
    if (!voucher_date_ok(voucher_date, c)) return invalid(t::kInvalidDate, Field::Date);
    if (kind.bill_entry) {
        // b, c of a bill entry: a due date, not before the voucher date (the
        // year does not bound it)
        const QDate due = parse_dmy(in.due_date);
        // A bill due on the voucher date itself passes; one due a day earlier is refused.
        if (!due.isValid() || due < voucher_date) return invalid(t::kInvalidDate, Field::DueDate);
    }
    // b, c: both accounts chosen
    if (!in.credit) return invalid(t::kInvalidSelection, Field::Credit);
    if (!in.debit) return invalid(t::kInvalidSelection, Field::Debit);
    // d: an amount other than 0 that the money type can hold
    const auto amount = amount_of(in.amount);
    if (!amount || *amount == 0) return invalid(t::kInvalidAmount, Field::Amount);
    // The order of the list shows when a line breaks two rules. With equal accounts and a bad
    // cheque date, a receipt refuses the debit account, while a payment refuses the cheque date.
    for (Check check : kind.checks) {
        switch (check) {
            case Check::SameAccount:  // e: by the account codes
                if (in.credit->code == in.debit->code)
                    return invalid(t::kInvalidSelection, Field::Debit);
                break;
            case Check::ChequeDate:  // f
                // Once there is a cheque number, a date that does not parse is refused as well,
                // not just an early one.
                if (has_cheque(in) && !not_before_year(parse_dmy(in.cheque_date), c))
                    return invalid(t::kInvalidDate, Field::ChequeDate);
                break;
            case Check::ClearingDate:  // g, with or without a cheque
                if (in.post_dated && !not_before_year(parse_dmy(in.clearing_date), c))
                    return invalid(t::kInvalidDate, Field::ClearingDate);
                break;
        }
    }
    return std::nullopt;
}

// Builds the journal row and the grid line side by side, because the two differ in places: the
// grid keeps some texts as typed where the row takes a trimmed or shortened one. The number, the
// row's key and the cells enter the state after the commit.
Step add_line(VoucherState& s, VoucherInputs& in, const VoucherContext& c) {
    const VoucherKind& k = *s.kind;
    if (auto refusal = check_line(k, in, c)) return Step{*refusal, false, End::FocusCredit};

    journal::Line line;
    line.vouctype = k.type;
    line.date = parse_dmy(in.date);
    line.amount = Currency::from_double(*amount_of(in.amount));
    // The credit account goes into payact and the debit account into recact; party_of and
    // load_voucher keep to the same pairing.
    line.payact = in.credit->code;
    line.recact = in.debit->code;
    line.userid = c.user_id;
    LineCells cells;
    cells[col::kCredit] = in.credit->text;
    // Formatted from the value that is stored, not from the typed text, so grid and journal agree
    // on the rounding.
    cells[col::kAmount] = format_mask(line.amount, QStringLiteral("##########0.00"));
    cells[col::kDebit] = in.debit->text;
    cells[col::kBillNo] = QStringLiteral("-");
    if (k.bills && in.bill) {
        // The choice text is a two-letter type, one separator and the bill number: "SR=123" gives
        // SR by left(2) and 123 by mid(3). The settled voucher's number comes from the choice's
        // own vno, because the bill number in the text may be a different one.
        line.billno = in.bill->text.mid(3);
        line.adj1 = in.bill->vno;
        line.adj1_vtype = in.bill->text.left(2);
        cells[col::kBillNo] = line.billno;
        cells[col::kAdjBill] = QString::number(line.adj1);
        cells[col::kAdjType] = line.adj1_vtype;
    }
    // A bill entry has no cheque, so its due date takes the cheque number's column. take_back_line
    // and load_voucher treat that cell the same way and have to change together with this branch.
    if (k.bill_entry) {
        line.billno = in.bill_no.isEmpty() ? QStringLiteral("-") : in.bill_no;
        cells[col::kBillNo] = line.billno;
        line.due_dt = parse_dmy(in.due_date);
        line.bill_dt = line.date;
        cells[col::kChequeNo] = date_cell(*line.due_dt);
    } else if (k.cheque_shown && has_cheque(in)) {
        // The cell keeps the number as typed even when the row gets it trimmed, so a line taken
        // back refills the box unchanged.
        line.chqno = k.trim_cheque_no ? in.cheque_no.trimmed() : in.cheque_no;
        cells[col::kChequeNo] = in.cheque_no;
        const QDate chq = parse_dmy(in.cheque_date);
        if (chq.isValid() && (k.cheque_date_always || chq > kChequeDateFloor)) {
            line.chqdate = chq;
            cells[col::kChequeDate] = date_cell(chq);
        }
        if (in.post_dated) {
            line.post = true;
            cells[col::kPostDated] = QStringLiteral("Yes");
            const QDate clr = parse_dmy(in.clearing_date);
            if (clr.isValid()) {
                line.chq_clrd_dt = clr;
                cells[col::kClearingDate] = date_cell(clr);
            } else {
                // Unchecked (contra modification): the grid shows the box as typed.
                cells[col::kClearingDate] = in.clearing_date;
            }
        }
    }
    const bool blank_narration = in.narration.trimmed().isEmpty();
    // Only the row is cut: of 300 typed characters the journal gets the first 255 and the grid
    // keeps all 300. A blank narration is stored as a dash but leaves its cell empty.
    line.narration = blank_narration ? QStringLiteral("-") : in.narration.left(255);
    cells[col::kNarration] = blank_narration ? QString() : in.narration;
    // The labels alone could not be turned back into accounts, so the codes travel in the line for
    // take_back_line.
    cells[col::kCreditCode] = QString::number(line.payact);
    cells[col::kDebitCode] = QString::number(line.recact);

    // A local copy, so a number drawn in an event that is rolled back never reaches the state.
    qint64 vno = s.current_vno;
    // A modification window keeps the number it loaded, even with every line
    // taken back; an entry window numbers each new voucher.
    const bool first_line = s.lines.empty() && !(k.modification && s.current_vno != 0);
    qint64 rec_counter = 0;
    bool bill_refused = false;
    std::optional<Field> account_gone;
    const bool ok = in_one_event(c, [&](db::Database& db) {
        // Both accounts must still exist: one deleted since the lists were
        // filled would leave a row that no ledger shows.
        if (!journal::account_exists(db, line.payact))
            account_gone = Field::Credit;
        else if (!journal::account_exists(db, line.recact))
            account_gone = Field::Debit;
        if (account_gone) return;
        // The chosen bill must be open for this line's party: a list made for
        // another party, or a bill settled since, is refused.
        if (line.adj1 != 0 &&
            !bill_is_open(db, *k.bills, party_of(k, line), line.adj1_vtype, line.adj1)) {
            bill_refused = true;
            return;
        }
        // The number is drawn in the same exclusive event that stores the row, so no other window
        // can be given it in between.
        if (first_line)
            vno = k.numbering == Numbering::Shared ? db::next_shared_vno(db)
                                                   : db::next_type_vno(db, k.type);
        line.vno = vno;
        rec_counter = journal::add_line(db, line);
        // Passes the new line's date for the voucher as a whole, since the date box may have
        // changed between two lines.
        journal::restamp(db, k.type, vno, line.date, k.bill_entry);
    });
    if (!ok) return failed();
    if (account_gone) return Step{invalid(t::kAccountGone, *account_gone), false, End::FocusCredit};
    if (bill_refused)
        return Step{invalid(t::kInvalidSelection, Field::Bill), false, End::FocusCredit};

    // The row is committed from here on, so the state and the inputs may follow it.
    if (first_line) set_number(s, vno);
    // This cell is the line's link to its journal row; taking back and both ways of saving find
    // the row through it.
    cells[col::kDbRef] = QString::number(rec_counter);
    s.lines.append(cells);
    s.total_label = s.lines.total_text();

    // The inputs, ready for the next line of the same voucher.
    in.debit.reset();
    // The date, the credit account and a narration that is not blank stay, so one credit account
    // against several debits is chosen once.
    in.amount.clear();
    in.cheque_no.clear();
    in.bill.reset();
    in.cheque_date.clear();
    in.clearing_date.clear();
    in.post_dated = false;
    in.bill_no.clear();
    in.due_date.clear();
    if (blank_narration) in.narration = QStringLiteral("-");
    Step done{Outcome::done(rec_counter), false, End::FocusCredit};
    done.outcome.focus = Field::Credit;
    return done;
}

// Deletes the journal row first, then refills the inputs from the grid cells without reading the
// row back. The user therefore gets the texts the grid held, including a narration longer than the
// stored one. The voucher date is left alone.
Step take_back_line(VoucherState& s, int row, VoucherInputs& in, const VoucherContext& c) {
    if (s.lines.empty()) return beep_only();
    // A row outside the grid means the last line: with 3 lines, both -1 and 3 become 2.
    if (row < 0 || row >= s.lines.count()) row = s.lines.count() - 1;
    const qint64 rec_counter = s.lines.rec_counter(row);
    // The last line of a voucher that other rows settle stays, as the voucher
    // does at DELETE: taken back, the settlement would point at nothing.
    const bool last_line = s.lines.count() == 1 && s.current_vno != 0;
    bool found = false;
    bool settled = false;
    const bool ok = in_one_event(c, [&](db::Database& db) {
        // Asked inside the event, so no settlement can slip in between the test and the delete.
        // Vouchers with more lines skip the query, because the voucher itself remains.
        settled = last_line && journal::settled_elsewhere(db, s.kind->type, s.current_vno);
        if (!settled) found = journal::delete_line(db, rec_counter);
    });
    if (ok && settled)
        return Step{Outcome::refuse(t::kAdjustedElsewhere, t::kTitleRemoval, msg::Icon::Critical,
                                    Field::Credit),
                    false, End::FocusCredit};
    // A row that is no longer in the journal counts as a failure too, and its line stays in the
    // grid.
    if (!ok || !found) return failed();

    const LineCells cells = s.lines.line(row);
    in.amount = cells[col::kAmount];
    if (s.kind->bill_entry) {
        // Column 4 holds the due date; the cheque fields stay empty.
        in.bill_no = cells[col::kBillNo];
        in.due_date = cells[col::kChequeNo];
        in.cheque_no.clear();
    } else {
        in.cheque_no = cells[col::kChequeNo];
    }
    in.narration = cells[col::kNarration];
    in.cheque_date = cells[col::kChequeDate];
    in.clearing_date = cells[col::kClearingDate];
    in.post_dated = cells[col::kPostDated] == QStringLiteral("Yes");
    // Rebuilt from the label and code cells without a lookup; add_line tests whether the accounts
    // still exist when the line is added again.
    in.credit = Choice{cells[col::kCredit], cells[col::kCreditCode].toLongLong()};
    in.debit = Choice{cells[col::kDebit], cells[col::kDebitCode].toLongLong()};
    // The line's settlement comes back with it, so adding it again keeps it.
    if (s.kind->bills && !cells[col::kAdjBill].isEmpty())
        in.bill = BillChoice{cells[col::kAdjType] + QStringLiteral("=") + cells[col::kBillNo],
                             cells[col::kAdjBill].toLongLong()};
    // current_vno stays even when this was the last line; add_line decides by the kind of window
    // whether that number is used again.
    s.lines.remove(row);
    s.total_label = s.lines.total_text();
    Step done{Outcome::done(rec_counter), false, End::FocusCredit};
    done.outcome.focus = Field::Credit;
    return done;
}

// The rows have been in the journal since Add. One event releases them together, so a voucher is
// never left half released.
Step save_voucher(VoucherState& s, const VoucherContext& c) {
    if (s.lines.empty()) return beep_only();
    const auto rows = s.lines.rec_counters();
    const bool ok = in_one_event(c, [&](db::Database& db) {
        for (qint64 r : rows) journal::release_line(db, r);
    });
    if (!ok) return failed();
    finished(s);
    return Step{Outcome::done(), false, s.kind->end_save};
}

// Releases the rows as save_voucher does, with an optional date stamp, and answers the voucher
// number, which has to be copied before finished() sets it to 0.
Step save_and_print_voucher(VoucherState& s, const QString& voucher_date, const VoucherContext& c) {
    if (s.current_vno == 0) return beep_only();
    const VoucherKind& k = *s.kind;
    // The receipt windows stamp the voucher date, but only one that Add would accept.
    std::optional<QDate> stamp;
    const QDate d = parse_dmy(voucher_date);
    // A date that fails the test is not refused here: the stamp stays empty and the rows are
    // released without one.
    if (k.print_stamps_date && voucher_date_ok(d, c)) stamp = d;
    const auto rows = s.lines.rec_counters();
    const bool ok = in_one_event(c, [&](db::Database& db) {
        for (qint64 r : rows) journal::release_line(db, r, stamp);
    });
    if (!ok) return failed();
    const qint64 vno = s.current_vno;
    finished(s);
    // The print runs after the commit and close: the window prints vno.
    return Step{Outcome::done(vno), false, k.end_save_and_print};
}

Step delete_voucher(VoucherState& s, const VoucherContext& c, const Ask& ask) {
    // A window whose lines were all taken back holds no voucher any more: its
    // number may already be another voucher's, which must not go with it.
    if (s.current_vno == 0 || s.lines.empty()) return beep_only();
    const QString type = s.kind->type;
    const qint64 vno = s.current_vno;
    const Step adjusted{Outcome::refuse(t::kAdjustedElsewhere, t::kTitleRemoval,
                                        msg::Icon::Critical, Field::Credit),
                        false, End::FocusCredit};
    try {
        // The handle lives only in the try block, so the file is not held open while the question
        // waits for its answer.
        auto db = db::open_with_retry(c.data_file, db::OpenMode::SharedReadOnly, c.retry);
        if (journal::settled_elsewhere(*db, type, vno)) return adjusted;
    } catch (const db::DbError&) {
        return failed();
    }
    // The window beeps as it asks.
    if (!ask(delete_question(*s.kind)))
        return Step{Outcome::cancelled(Field::Credit), false, End::FocusCredit};
    bool settled = false;
    const bool ok = in_one_event(c, [&](db::Database& db) {
        // The first test spares the user a pointless question; this one counts, because a
        // settlement may have been entered while the question stood open.
        settled = journal::settled_elsewhere(db, type, vno);
        if (!settled) journal::delete_voucher(db, type, vno);
    });
    if (!ok) return failed();
    if (settled) return adjusted;
    finished(s);
    return Step{Outcome::done(vno), false, s.kind->end_delete};
}

// Gathers the rows in a local list first, so a read error halfway leaves the voucher on display
// intact. The cells are laid out as add_line lays them out, which lets take_back_line treat loaded
// and new lines alike.
Outcome load_voucher(VoucherState& s, qint64 vno, QString* date, const VoucherContext& c) {
    std::vector<LineCells> loaded;
    QDate voucher_date;
    try {
        auto db = db::open_with_retry(c.data_file, db::OpenMode::SharedReadOnly, c.retry);
        const bool with_city = s.kind->accounts == AccountList::All;
        for (const db::Row& r : journal::voucher_rows(*db, s.kind->type, vno)) {
            LineCells cells;
            const qint64 payact = r.integer(QStringLiteral("payact"));
            const qint64 recact = r.integer(QStringLiteral("recact"));
            cells[col::kCredit] = journal::account_label(*db, payact, with_city);
            cells[col::kAmount] =
                format_mask(r.currency(QStringLiteral("amount")), QStringLiteral("##########0.00"));
            cells[col::kDebit] = journal::account_label(*db, recact, with_city);
            cells[col::kBillNo] = r.text(QStringLiteral("billno"));
            // An empty number or a dash means no cheque; the date, post-dated and clearing cells
            // then stay empty.
            const QString chqno = r.text(QStringLiteral("chqno"));
            if (s.kind->bill_entry) {
                // A bill entry's column 4 is its due date, so a line taken
                // back keeps it.
                const QDate due = r.date(QStringLiteral("due_dt"));
                if (due.isValid()) cells[col::kChequeNo] = date_cell(due);
            } else if (!chqno.isEmpty() && chqno != QStringLiteral("-")) {
                cells[col::kChequeNo] = chqno;
                const QDate chq = r.date(QStringLiteral("chqdate"));
                if (chq.isValid()) cells[col::kChequeDate] = date_cell(chq);
                cells[col::kPostDated] =
                    r.yes(QStringLiteral("post")) ? QStringLiteral("Yes") : QStringLiteral("No");
                const QDate clr = r.date(QStringLiteral("chq_clrd_dt"));
                if (clr.isValid() && clr > kChequeDateFloor)
                    cells[col::kClearingDate] = date_cell(clr);
            }
            const QString narration = r.text(QStringLiteral("narration"));
            cells[col::kNarration] =
                narration.trimmed().isEmpty() ? QStringLiteral("-") : narration;
            cells[col::kCreditCode] = QString::number(payact);
            cells[col::kDebitCode] = QString::number(recact);
            cells[col::kDbRef] = QString::number(r.integer(QStringLiteral("rec_counter")));
            const qint64 adj1 = r.integer(QStringLiteral("adj1"));
            // Zero marks a line that settles no bill, the same test add_line makes.
            if (adj1 != 0) {
                cells[col::kAdjBill] = QString::number(adj1);
                cells[col::kAdjType] = r.text(QStringLiteral("adj1_vtype"));
            }
            // Each row overwrites it, so the date handed back is that of the last row.
            voucher_date = r.date(QStringLiteral("Date"));
            loaded.push_back(cells);
        }
    } catch (const db::DbError& e) {
        return Outcome::read_failed(e.message(), Field::Credit);
    }
    if (loaded.empty()) return Outcome::cancelled(Field::Credit);
    s.lines.clear();
    for (const LineCells& l : loaded) s.lines.append(l);
    set_number(s, vno);
    if (date) *date = format_dmy(voucher_date);
    return Outcome::done(vno);
}

BillList list_open_bills(const VoucherKind& kind, const VoucherInputs& in,
                         const VoucherContext& c) {
    BillList out;
    // The same side that party_of takes, so the bills offered belong to the account add_line later
    // checks them against.
    const std::optional<Choice>& party = kind.party == Field::Debit ? in.debit : in.credit;
    // A kind without settlement, such as contra, gets the same beep as a missing party. The test
    // also guards the dereference of kind.bills below.
    if (!kind.bills || !party) {
        out.outcome = Outcome::cancelled(kind.party);
        out.beep = true;
        return out;
    }
    try {
        auto db = db::open_with_retry(c.data_file, db::OpenMode::SharedReadOnly, c.retry);
        out.bills = open_bills(*db, *kind.bills, party->code);
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message(), Field::Amount);
        return out;
    }
    out.outcome = Outcome::done();
    out.outcome.focus = out.bills.empty() ? Field::Amount : Field::Bill;
    return out;
}

BillChoice bill_choice(const OpenBill& bill) { return BillChoice{bill.choice_text(), bill.vno}; }

// A read failure comes with an empty list, so the outcome has to be looked at before the list is
// taken to mean that there are no accounts.
AccountLists account_lists(const VoucherKind& kind, const VoucherContext& c) {
    try {
        auto db = db::open_with_retry(c.data_file, db::OpenMode::SharedReadOnly, c.retry);
        return {Outcome::done(), journal::accounts(*db, kind.accounts == AccountList::CashAndBank)};
    } catch (const db::DbError& e) {
        return {Outcome::read_failed(e.message(), Field::Credit), {}};
    }
}

Balance closing_balance(qint64 code, const VoucherContext& c) {
    try {
        auto db = db::open_with_retry(c.data_file, db::OpenMode::SharedReadOnly, c.retry);
        const auto b = journal::account_balance(*db, code);
        // No balance for the code is not a read error: the text stays empty, whereas a balance of
        // zero shows as 0.00.
        if (!b) return {Outcome::cancelled(Field::None), {}};
        return {Outcome::done(), format_mask(*b, QStringLiteral("#########0.00"))};
    } catch (const db::DbError& e) {
        return {Outcome::read_failed(e.message(), Field::None), {}};
    }
}

// Lines in the grid are stored but not yet released, so closing now would leave the job partly
// done. The grid counts only when its first line names a credit account.
bool asks_before_closing(const VoucherState& s) {
    return !s.lines.empty() && !s.lines.cell(0, col::kCredit).isEmpty();
}

msg::Message partial_job_question(const VoucherKind& kind) {
    return {kind.partial_job_question, t::kTitleWrongOperation, msg::Buttons::YesNo,
            msg::Icon::Critical, msg::Answer::No};
}

msg::Message delete_question(const VoucherKind& kind) {
    return {kind.delete_question, t::kTitleRemoval, msg::Buttons::YesNo, msg::Icon::Question,
            msg::Answer::No};
}

// 12.5 becomes 12.50. Text that Currency cannot parse comes back untouched and is left for
// check_line to judge at Add.
QString formatted_amount(const QString& text) {
    if (text.isEmpty()) return text;
    const auto c = Currency::parse(text);
    if (!c) return text;
    return format_mask(*c, QStringLiteral("#######0.00"));
}

}  // namespace qb::vouchers
