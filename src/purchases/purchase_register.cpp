/*
 * Turns the purchase bill held by the window into a numbered, posted bill and prints it from the
 * posted rows. press_save runs check_bill, asks the user and hands over to register_bill, which
 * works out the posting steps first and then does its reads and writes inside one write_event
 * callback: accounts, number, batch stamps, voucher rows. A refusal returned from that callback
 * abandons the whole bill. print_bill takes the registered number and supplier as a PrintJob, so
 * it does nothing until a registration has succeeded.
 */
#include "purchases/purchase_register.h"

#include <QDir>

#include "core/dates.h"
#include "core/db/event.h"
#include "core/db/numbering.h"
#include "core/report/formula.h"
#include "core/report/report_control.h"
#include "core/text_rules.h"
#include "masters/ledger_codes.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_grid.h"
#include "purchases/stock_store.h"
#include "vouchers/journal_store.h"

namespace qb::purchases {

namespace {

// Has no title and no icon, and OK is its sole button. check_bill uses it for entry mistakes.
msg::Message plain(const QString& text) {
    return msg::Message{text, QString(), msg::Buttons::Ok, msg::Icon::None, std::nullopt};
}

// Answers a batch that could not be stamped. Focus goes to Save because no entry field holds the
// mistake.
Outcome cannot_register() {
    return Outcome::refuse(text::kCannotRegister, text::data_not_traced_title(),
                           msg::Icon::Critical, Field::Save);
}

}  // namespace

// Both lists are emptied and refilled together, so index i means the same grid row in each and a
// second call does not add to the first. An empty row is copied too; check_bill allows for it.
void take_grid(const StockGrid& grid, PurchaseBill& bill) {
    bill.batch_cells.clear();
    bill.counter_cells.clear();
    for (int r = 0; r < grid.rowCount(); ++r) {
        bill.batch_cells.push_back(grid.cell(r, col::kBatch));
        bill.counter_cells.push_back(grid.cell(r, col::kCounter));
    }
}

// ---------------------------------------------------------------- SAVE

Outcome check_bill(const PurchaseBill& b, const Settings& s, Window w) {
    // The conversion differs only in the order of the date checks, and so in which mistake is
    // reported first when there are several.
    const bool conversion = w == Window::Conversion;
    // A lone row without a batch counts as an empty grid. With two or more rows this check passes
    // whatever the cells hold.
    if (b.batch_cells.size() <= 1 && (b.batch_cells.empty() || b.batch_cells[0].isEmpty()))
        return Outcome::refuse(plain(text::kNothingToSave));
    // Tests that a supplier was chosen, not that its account exists; register_bill looks that up
    // later under the lock.
    if (!b.supplier) return Outcome::refuse(plain(text::kInvalidSelection), Field::Supplier);
    // Trimmed for this test only: blanks or a single dash count as no bill number, while
    // voucher_row carries the text as typed.
    const QString bill_no = b.bill_no.trimmed();
    if (bill_no.isEmpty() || bill_no == QStringLiteral("-"))
        return Outcome::refuse(plain(text::kInvalidData), Field::BillNo);
    const QDate voucher = parse_dmy(b.voucher_date);
    if (conversion && !voucher.isValid())
        return Outcome::refuse(plain(text::kInvalidData), Field::VoucherDate);
    if (!parse_dmy(b.bill_date).isValid())
        return Outcome::refuse(plain(text::kInvalidData), Field::BillDate);
    // Reached with an invalid date only outside the conversion, which has tested it above. It must
    // stay ahead of the financial-year test, which compares this date.
    if (!voucher.isValid()) return Outcome::refuse(plain(text::kInvalidData), Field::VoucherDate);
    const bool due_valid = parse_dmy(b.due_date).isValid();
    if (conversion && !due_valid) return Outcome::refuse(plain(text::kInvalidData), Field::DueDate);
    if (!within(voucher, s.fy_start, s.fy_end))
        return Outcome::refuse(text::kInvalidDate, text::outside_year_title(), msg::Icon::Critical,
                               Field::VoucherDate);
    // Outside the conversion a bad due date is reported after the financial year, so a voucher
    // date outside the year wins when both are wrong.
    if (!due_valid) return Outcome::refuse(plain(text::kInvalidData), Field::DueDate);
    // An amount box is posted as typed or not at all.
    if (box_not_money(b.accounts) >= 0)
        return Outcome::refuse(plain(text::kInvalidData), Field::AmountBox);
    // An amount is never posted to no account.
    if (box_without_account(b.accounts) >= 0)
        return Outcome::refuse(text::kAccountMissing, text::data_not_traced_title(),
                               msg::Icon::Critical, Field::Refresh);
    return Outcome::done();
}

// Keeps one key per grid row, in grid order and without dropping rows, so a position in the result
// is still a position in the grid.
std::vector<qint64> batch_keys(const PurchaseBill& b) {
    std::vector<qint64> counters;
    counters.reserve(b.counter_cells.size());
    for (const QString& c : b.counter_cells) counters.push_back(static_cast<qint64>(val(c)));
    return counters;
}

// Expects dates that check_bill has accepted, as it does not test what parse_dmy returns. A
// narration of blanks becomes "-"; any other is trimmed.
PrRow voucher_row(const PurchaseBill& b) {
    PrRow row;
    row.date = parse_dmy(b.voucher_date);
    row.billno = b.bill_no;
    row.bill_dt = parse_dmy(b.bill_date);
    row.due_dt = parse_dmy(b.due_date);
    row.narration = b.narration.trimmed().isEmpty() ? QStringLiteral("-") : b.narration.trimmed();
    return row;
}

Registration register_bill(const QString& data_file, const PurchaseBill& b,
                           const db::RetryPolicy& retry) {
    Registration reg;
    const qint64 supplier = b.supplier.value_or(0);
    const std::vector<qint64> counters = batch_keys(b);
    const std::vector<PostingStep> steps = posting_steps(b.accounts, supplier);
    PrRow row = voucher_row(b);
    // These two are set inside the callback and read after the commit, so they live outside it.
    bool row_gone = false;
    qint64 prno = 0;
    try {
        reg.outcome = db::write_event(
            data_file,
            [&](db::Database& db) {
                // The accounts the bill names, read under the lock: one deleted since
                // the lists were filled refuses the registration whole.
                if (!vouchers::journal::account_exists(db, supplier)) {
                    return Outcome::refuse(text::kSupplierMissing, text::data_not_traced_title(),
                                           msg::Icon::Critical, Field::Refresh);
                }
                // Only Post steps are looked up, on both sides; a Delete step needs just its
                // remembered row.
                for (const PostingStep& s : steps)
                    if (s.kind == PostingStep::Kind::Post &&
                        (!vouchers::journal::account_exists(db, s.recact) ||
                         !vouchers::journal::account_exists(db, s.payact))) {
                        return Outcome::refuse(text::kAccountMissing, text::data_not_traced_title(),
                                               msg::Icon::Critical, Field::Refresh);
                    }
                // A loaded bill keeps its number. A new one is numbered inside the exclusive open,
                // so no other station can draw the same number meanwhile.
                prno = b.modify_mode ? b.loaded_prno : db::next_shared_vno(db);
                const store::BatchStamp stamp{
                    prno, supplier, b.bill_no, row.bill_dt, accounted_input(b.accounts), b.on_mrp};
                // A batch that is gone or no longer this bill's ends the registration.
                if (store::stamp_purchase_batches(
                        db, counters, stamp,
                        b.modify_mode ? std::optional<qint64>(b.loaded_prno) : std::nullopt) >= 0) {
                    // A result of 0 or more from the stamping means failure. No voucher row has
                    // been written yet at this point.
                    return cannot_register();
                }
                row.vno = prno;
                for (const PostingStep& s : steps) {
                    if (s.kind == PostingStep::Kind::Post) {
                        // The same row object serves every step, so all five fields are set each
                        // time. Assigning an empty add2 or add3 also clears what the step before
                        // left there.
                        row.amount = s.amount;
                        row.recact = s.recact;
                        row.payact = s.payact;
                        row.add2_amt = s.add2;
                        row.add3_amt = s.add3;
                        // A remembered row is rewritten in place. If the rewrite reports 0, the
                        // row is inserted instead, so the amount is posted either way.
                        if (s.remembered <= 0 || store::rewrite_pr_row(db, s.remembered, row) == 0)
                            store::insert_pr_row(db, row);
                    } else if (s.kind == PostingStep::Kind::Delete) {
                        if (!vouchers::journal::delete_line(db, s.remembered)) row_gone = true;
                    }
                }
                return Outcome::done();
            },
            retry, Field::Save);
    } catch (const CurrencyOverflow& e) {
        // Amounts too large for Currency end as a failed write, not as an exception in the window.
        reg.outcome = Outcome::write_failed(QString::fromLatin1(e.what()), Field::Save);
    }
    // On failure reg.prno stays 0 even if a number was drawn, so the caller cannot mistake it for
    // a registered bill.
    if (!reg.outcome.ok) return reg;
    reg.prno = prno;
    reg.supplier = supplier;
    reg.outcome = row_gone ? Outcome::done_saying(
                                 msg::Message{text::kRequiredDataNotFound, text::incomplete_title(),
                                              msg::Buttons::Ok, msg::Icon::Critical, std::nullopt},
                                 prno)
                           : Outcome::done(prno);
    reg.outcome.focus = Field::Supplier;
    return reg;
}

// Nothing is opened until the checks pass and the user agrees. The checks run in the order of the
// purchase window, the default of check_bill.
Registration press_save(const QString& data_file, const PurchaseBill& b, const Settings& s,
                        const Ask& ask, const db::RetryPolicy& retry) {
    Registration reg;
    reg.outcome = check_bill(b, s);
    if (!reg.outcome.ok) return reg;
    if (!ask(msg::Message{text::kRegisterQuestion, text::confirmation_title(), msg::Buttons::YesNo,
                          msg::Icon::Question, msg::Answer::Yes})) {
        reg.outcome = Outcome::cancelled(Field::Product);
        return reg;
    }
    return register_bill(data_file, b, retry);
}

// ---------------------------------------------------------------- PRINT

std::array<QString, 10> print_formulas(const db::Rows& rows) {
    using namespace masters;
    std::array<QString, 10> f;
    // The formulas in table order: the slot, the account and its side, the sign.
    struct Slot {
        // Counted from 0, while the formula names start at 1: slot 4 is written as "p5=".
        int slot;
        qint64 account;
        bool debited;
        double sign;
    };
    // The round-off account appears twice for slot 5, since it may be debited or credited. A
    // credited 0.40 is printed as -0.40 in p6.
    static const Slot kSlots[] = {
        {0, acct_vat_purchases_low, true, 1},   {1, acct_vat_purchases_high, true, 1},
        {2, acct_purchase_deduction, false, 1}, {3, acct_purchase_charges, true, 1},
        {4, acct_input_vat_low, true, 1},       {5, acct_round_off, true, 1},
        {5, acct_round_off, false, -1},         {6, acct_input_vat_high, true, 1},
        {7, acct_tax_free_purchases, true, 1},  {8, acct_purchase_other_charges, true, 1},
    };
    const auto number = [](Currency c, double sign) {
        return report::number_literal(c.to_double() * sign);
    };
    // The first row that matches on account and side supplies the amount and ends the search;
    // later matches are ignored.
    for (const Slot& s : kSlots) {
        const QString side = s.debited ? QStringLiteral("recact") : QStringLiteral("payact");
        for (const db::Row& r : rows) {
            if (r.integer(side) != s.account) continue;
            f[static_cast<size_t>(s.slot)] = QStringLiteral("p%1=").arg(s.slot + 1) +
                                             number(r.currency(QStringLiteral("amount")), s.sign);
            // p10: the 5 % class's M.R.P. total of the account-12 row, then
            // any later row's that is not 0.
            const Currency add2 = r.currency(QStringLiteral("add2_amt"));
            if (s.slot == 0 || !add2.is_zero()) f[9] = QStringLiteral("p10=") + number(add2, 1);
            break;
        }
    }
    return f;
}

std::array<QString, 10> print_formulas(db::Database& db, qint64 prno) {
    return print_formulas(store::pr_rows(db, prno));
}

// Both conditions must hold: for bill 57 of supplier 12 the report takes the inventory rows with
// prno 57 and sup_code 12.
QString print_selection(const PrintJob& job) {
    return QStringLiteral("{inventory.prno}=") + report::number_literal(job.prno) +
           QStringLiteral(" and {inventory.sup_code}=") + report::number_literal(job.supplier);
}

Outcome print_bill(report::ReportControl& control, const PrintJob& job, bool supplier_chosen,
                   const QString& data_file, const QString& program_dir, const AskAnswer& ask,
                   const db::RetryPolicy& retry) {
    // Number 0 means no bill has been registered, and the press is dropped without a message.
    if (job.prno == 0) return Outcome::cancelled();
    if (!supplier_chosen)
        return Outcome::refuse(text::kInvalidSelection, text::not_a_date_title(),
                               msg::Icon::Information, Field::Supplier);
    control.data_files[0] = data_file;
    control.report_file_name = QDir(program_dir).filePath(text::kPurchaseBillLayout);
    const msg::Answer a =
        ask(msg::Message{text::kPrintQuestion, text::confirmation_title(),
                         msg::Buttons::YesNoCancel, msg::Icon::None, std::nullopt});
    if (a == msg::Answer::Cancel) return Outcome::cancelled();
    control.destination = a == msg::Answer::Yes ? report::kToPrinter : report::kToPreview;
    // Clears what an earlier print left, so a formula without a row cannot show the previous
    // bill's amount.
    control.clear_formulas(0, 10);
    control.selection_formula = print_selection(job);
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        // All ten are built before the first is copied, so a database error while reading leaves
        // every formula cleared.
        const std::array<QString, 10> f = print_formulas(*db, job.prno);
        for (int i = 0; i < 10; ++i) control.formulas[i] = f[static_cast<size_t>(i)];
    } catch (const db::DbError&) {
        // A row that cannot be read leaves its formula empty; the report still runs.
    }
    control.run();
    return Outcome::done();
}

}  // namespace qb::purchases
