/*
 * Builds the company data that the sales analysis tests read, and runs report plans against it.
 * The constructor prepares the station first, then adds makers, categories, employees and
 * products, then lots, and lastly bill lines and credit notes, because later rows refer to ids
 * returned earlier. Bill lines go straight into the tables through add_line, while add_note drives
 * the ADD and SAVE code, so notes pass that code's checks. Both work on the company file held by
 * shop, and run reads the same file, handing back the document instead of printing it.
 */
#include "analyses_shop.h"

#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/module1.h"
#include "core/report/report_control.h"
#include "purchases/stock_entry.h"
#include "returns/credit_note.h"
#include "support/station.h"

namespace qb::testing {

namespace {

// The insert and last_insert_id share one connection, since the last id belongs to the connection
// that made the insert. The returned id is what bill lines store as their sales man.
qint64 add_employee(const Shop& shop, const QString& name) {
    auto db = shop.open();
    db->exec(QStringLiteral("INSERT INTO employee (Name) VALUES (?)"), {name});
    return db->last_insert_id();
}

}  // namespace

// The mode is kept in three places that must agree: the member, which add_note passes on as a
// setting, the shared module1 state and the super table. Changing one of them later in a test
// leaves the other two as they were.
AnalysesShop::AnalysesShop(int mode) : tax_mode(mode) {
    set_up_station(shop.file(), 1);
    module1().tax_mode = static_cast<std::int16_t>(mode);
    shop.open()->exec(QStringLiteral("UPDATE super SET sales_tax = ?"), {mode});
    shop.copy_layouts();
    cipla = shop.add_maker(QStringLiteral("Cipla"), QStringLiteral("CIPLA"));
    micro = shop.add_maker(QStringLiteral("Micro Labs"), QStringLiteral("MICRO"));
    tablets = shop.add_category(QStringLiteral("Tablets"));
    syrups = shop.add_category(QStringLiteral("Syrups"));
    ravi = add_employee(shop, QStringLiteral("Ravi"));
    sunil = add_employee(shop, QStringLiteral("Sunil"));
    crocin = shop.add_product(QStringLiteral("Crocin 500"), QStringLiteral("10"), cipla, tablets);
    dolo = shop.add_product(QStringLiteral("Dolo 650"), QStringLiteral("15"), micro, tablets);
    benadryl = shop.add_product(QStringLiteral("Benadryl"), QStringLiteral("1"), micro, syrups);

    // One BatchRow serves all the lots, so a field keeps its value until it is set again. The
    // input date given for crocin_b therefore also holds for the Dolo and Benadryl lots, while
    // crocin_a is stored before any date is set here.
    BatchRow lot;
    lot.supplier = 0;
    lot.product = crocin;
    lot.batch = QStringLiteral("C1");
    lot.paid = 10;
    lot.mrp = Currency::from_double(25);
    crocin_a = shop.add_batch(lot);
    lot.input_date = QDate(2026, 4, 3);
    crocin_b = shop.add_batch(lot);
    lot.product = dolo;
    // The apostrophe makes any query or formula that pastes the batch text between quotes without
    // doubling them break.
    lot.batch = QStringLiteral("D'1");
    lot.packing = QStringLiteral("15");
    lot.paid = 6;
    lot.mrp = Currency::from_double(45);
    dolo_lot = shop.add_batch(lot);
    lot.product = benadryl;
    lot.batch = QStringLiteral("B1");
    lot.packing = QStringLiteral("1");
    lot.paid = 10;
    lot.mrp = Currency::from_double(60);
    benadryl_lot = shop.add_batch(lot);

    const QString rao = QStringLiteral("Dr Rao");
    const QString oneil = QStringLiteral("Dr O'Neil");
    const QDate d5(2026, 4, 5), d6(2026, 4, 6), d7(2026, 4, 7), d8(2026, 4, 8);
    // kind, number, date, lot, units, rate, discount, VAT, MRP basis, MRP, cost, doctor, man
    add_line({1, 1, d5, crocin_a, 10, 2, QStringLiteral("0"), 5, false, 25, 1.5, rao, ravi});
    // Second line of cash bill 1, with a discount: 15 x 3 = 45, less 10 % = 40.50, plus 12.5 % VAT
    // = 45.5625. The Crocin line before it comes to 20 + 5 % = 21.00.
    add_line({1, 1, d5, dolo_lot, 15, 3, QStringLiteral("10"), 12.5, false, 45, 2, rao, ravi});
    // VAT is taken on the MRP here: 4 % of 60 is 2.40, so the line comes to 52.40, where VAT on
    // the rate would give 52.00. The cash notes test expects this 52.40, so a change to the rate,
    // VAT or MRP must be carried over there.
    add_line({1, 2, d6, benadryl_lot, 1, 50, QStringLiteral("0"), 4, true, 60, 0, oneil, sunil});
    add_line({2, 1, d6, crocin_b, 20, 2, QStringLiteral("0"), 5, false, 25, 1.5, rao, sunil});
    add_line({3, 1, d7, dolo_lot, 30, 3, QStringLiteral("0"), 12.5, false, 45, 2, oneil, ravi,
              QStringLiteral("Ravi Stores")});
    add_line({4, 1, d7, crocin_a, 5, 2, QStringLiteral("0"), 5, false, 25, 1.5, QString(), 0,
              QStringLiteral("Medi Distributors")});
    add_line({5, 1, d7, benadryl_lot, 1, 50, QStringLiteral("0"), 4, false, 60, 40, QString(), 0,
              QStringLiteral("First Aid Kit")});
    // Shares lot, doctor and sales man with real April bills, so a report that fails to leave out
    // unnumbered lines shows wrong units or totals.
    add_line({0, 0, d7, crocin_a, 3, 2, QStringLiteral("0"), 5, false, 25, 1.5, rao, ravi});
    add_line({1, 4, d8, dolo_lot, 5, 3, QStringLiteral("0"), 12.5, false, 45, 2, QString(), ravi});
    // Outside April.
    add_line({1, 3, QDate(2026, 5, 1), crocin_b, 10, 2, QStringLiteral("0"), 5, false, 25, 1.5, rao,
              ravi});
    const auto S = [](const char* t) { return QString::fromLatin1(t); };
    // 5 x 2 = 10, plus 5 % VAT = 10.50. It falls on the day of cash bill 2, so both sides of that
    // day's row are filled.
    add_note(d6, QStringLiteral("Anita Rao"), {{crocin, S("5"), S("2"), S("0"), S("5")}});
    // Each line of 3.33 less 10 % with 5 % VAT shows 3.15 (3.14685).
    add_note(d6, QStringLiteral("Sunita Shah"),
             {{dolo, S("1"), S("3.33"), S("10"), S("5")},
              {benadryl, S("1"), S("3.33"), S("10"), S("5")}});
    // 3 x 3 = 9, plus 12.5 % VAT = 10.125. No cash bill carries this date, so it shows how a day
    // with notes alone is treated.
    add_note(QDate(2026, 4, 9), QStringLiteral("Anita Rao"),
             {{dolo, S("3"), S("3"), S("0"), S("12.5")}});
}

// Batch and product are looked up from the lot, so a line cannot disagree with the stock it draws
// on. The lot must already exist. Nothing here checks that it holds enough units, so new lines
// must stay within what was bought.
void AnalysesShop::add_line(const Line& l) {
    auto db = shop.open();
    // Gives the bill number to the one column of the line's kind and 0 to the others: kind 3,
    // number 1 yields 0, 0, 1, 0, 0. Kind 0 matches none of the five calls, so a line being keyed
    // has no number at all.
    const auto number = [&](int kind) { return l.kind == kind ? l.number : 0; };
    const QVariant batch =
        db->scalar(QStringLiteral("SELECT batch FROM inventory WHERE counter = ?"), {l.lot});
    const QVariant product =
        db->scalar(QStringLiteral("SELECT mcode FROM inventory WHERE counter = ?"), {l.lot});
    const QVariant packing =
        db->scalar(QStringLiteral("SELECT CAST(packing AS INTEGER) FROM medicines WHERE mcode = ?"),
                   {product});
    // Values bind by position, and some columns hold something other than their name says: the
    // discount goes into mrp, the MRP basis flag into tax_rate and the MRP into vat_amt. A line of
    // kind 0 is stored with op 1, so only its zero numbers set it apart from a cash line.
    db->exec(QStringLiteral(
                 "INSERT INTO bills (op, inv_no_cash, inv_no_counter, inv_no_credit, inv_no_debit, "
                 "inv_no_kit, inv_date, medcode, invt_ref, batch, sqty, rate, mrp, vat_tax, "
                 "tax_rate, vat_amt, packing, pc, doctor, sales_boy, cuscode) "
                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             {l.kind == 0 ? 1 : l.kind,
              number(1),
              number(2),
              number(3),
              number(4),
              number(5),
              l.date,
              product,
              l.lot,
              batch,
              l.units,
              QVariant::fromValue(Currency::from_double(l.rate)),
              l.discount,
              l.vat,
              l.mrp_basis ? 1 : 0,
              QVariant::fromValue(Currency::from_double(l.mrp)),
              packing,
              QVariant::fromValue(Currency::from_double(l.cost)),
              l.doctor,
              l.sales_man,
              l.party});
    db->exec(QStringLiteral("UPDATE inventory SET a_sqty = a_sqty - ? WHERE counter = ?"),
             {l.units, l.lot});
}

void AnalysesShop::add_note(const QDate& day, const QString& customer,
                            const std::vector<Return>& lines) {
    // The financial year is read from module1 on every call, so a test that changes it there
    // affects later notes.
    const purchases::Settings settings{tax_mode, module1().fy_start, module1().fy_end, 1};
    const auto yes = [](const msg::Message&) { return true; };
    purchases::Document doc;
    returns::NoteSave note;
    for (const Return& r : lines) {
        purchases::EntryLine l;
        l.product = r.product;
        l.product_text = shop.value(QStringLiteral("SELECT mname || ' >> ' || packing FROM "
                                                   "medicines WHERE mcode = ?"),
                                    {r.product})
                             .toString();
        // The counter runs on across notes, so no two returned lines share a batch text: the
        // constructor's four lines become R1 to R4, and a test's own first line R5.
        l.batch = QStringLiteral("R%1").arg(++returned_);
        l.expiry = QStringLiteral("06/2028");
        l.paid = r.units;
        l.rate = r.rate;
        l.discount = r.discount;
        l.vat = r.vat;
        l.mrp = QStringLiteral("120");
        l.unit_price = QStringLiteral("12");
        const purchases::AddResult added =
            purchases::press_add(shop.file(), purchases::Window::CreditNote, doc, l, settings, yes,
                                 [](const std::vector<purchases::NpBatch>&) { return 0; });
        // A failed ASSERT leaves add_note only, before SAVE; the constructor or test that called
        // it carries on with the note missing.
        ASSERT_TRUE(added.outcome.ok) << added.outcome.message.text.toStdString();
        // Handing the number back puts the next line into the same entry, which SAVE then
        // registers as one note.
        doc.entry_srno = added.entry_srno;
        note.rows.push_back(added.cells);
    }
    note.customer = customer;
    note.note_date = day.toString(QStringLiteral("dd/MM/yy"));
    note.doc = doc;
    const returns::NoteRegistration reg = returns::press_save(shop.file(), note, yes);
    ASSERT_TRUE(reg.outcome.ok) << reg.outcome.message.text.toStdString();
}

// The destination and the message script must both be alive while the plan runs, as they catch
// what it delivers and shows. The result is empty when nothing was delivered, and the last
// document when several were. A message of any kind fails the test.
std::optional<report::Document> AnalysesShop::run(const sales_reports::SalesRunPlan& plan) const {
    std::optional<report::Document> got;
    report::ScopedDestination dest([&](const report::Delivery& d, QString*) {
        got = d.document;
        return true;
    });
    report::ReportControl crpt;
    msg::Script script;
    sales_reports::run_sales_plan(plan, crpt, shop.file(), shop.dir.path(), nullptr);
    EXPECT_TRUE(script.shown().empty())
        << plan.layout.toStdString() << ": " << script.last().text.toStdString();
    return got;
}

}  // namespace qb::testing
