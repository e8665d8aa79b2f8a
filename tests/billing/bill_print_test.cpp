// Printing a saved bill: the layout and number column each window's print
// uses, the kits refusals, and every bill layout over a three-line bill.
#include "billing/bill_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <map>

#include "bill_shop.h"
#include "billing/bill_store.h"
#include "billing/billing_text.h"
#include "core/bill_arithmetic.h"
#include "core/module1.h"
#include "core/report/document.h"
#include "support/golden.h"

using namespace qb::billing;
namespace db = qb::db;
namespace msg = qb::msg;
namespace report = qb::report;
using qb::Currency;
namespace t = qb::billing::text;

namespace {

// Three parallel lists with one entry per delivery, so back() of each belongs to the print just
// made.
struct Delivered {
    std::vector<QString> texts;
    std::vector<QString> layouts;
    std::vector<int> destinations;
};

// Compares with tests/billing/golden/<name>; QB_UPDATE_GOLDEN=1 writes it instead.
void expect_golden(const QString& name, const QString& actual) {
    qb::testing::expect_golden_file(QDir(QStringLiteral(QB_BILL_GOLDEN_DIR)).filePath(name),
                                    actual);
}

// One bill of three lines under each number column: plain at 12.5 %, 10 %
// off at 12.5 %, and on MRP basis at 4 % (MRP 30 a pack of 15).
void add_three_line_bill(qb::testing::BillShop& shop, qint64 number) {
    const qint64 paracet = shop.add_product(QStringLiteral("PARACET 500"), QStringLiteral("10"));
    const qint64 coldrex = shop.add_product(QStringLiteral("COLDREX"), QStringLiteral("15"));
    auto db = shop.open();
    // What the lines come to, per unit and then per line: 1.25 + 0.1562 VAT = 1.4062, times 10 is
    // 14.06; 2.50 less 0.25 is 2.25, plus 0.2812 VAT = 2.5312, times 4 is 10.12; MRP 30 / 15 =
    // 2.00, of which 4 % is 0.08, so 2.08 times 3 is 6.24. Together 30.42.
    struct L {
        qint64 product;
        double units;
        double rate;
        const char* discount;
        double vat;
        int mrp_basis;
        double mrp;
        qint64 units_per_pack;  // stored with the line, as ADD does
    } lines[] = {
        {paracet, 10, 1.25, "0", 12.5, 0, 15, 10},
        {paracet, 4, 2.50, "10", 12.5, 0, 30, 10},
        {coldrex, 3, 2.00, "0", 4, 1, 30, 15},
    };
    // The same number and the same lines go under all three columns, nine rows in all, so one set
    // of expected figures serves the cash, counter and credit prints.
    for (db::Numbered column :
         {db::Numbered::CashBillNo, db::Numbered::CounterBillNo, db::Numbered::CreditBillNo})
        for (const L& l : lines) {
            store::LineRow r;
            r.op = column == db::Numbered::CashBillNo      ? kOutCashBill
                   : column == db::Numbered::CounterBillNo ? kOutCounterBill
                                                           : kOutCreditBill;
            r.number_column = column;
            r.bill_no = number;
            r.inv_date = QDate(2026, 12, 13);
            r.medcode = l.product;
            r.sqty = l.units;
            r.batch = QStringLiteral("B1");
            r.exp_dt = QDate(2028, 6, 1);
            r.rate = Currency::from_double(l.rate);
            r.discount = QString::fromLatin1(l.discount);
            r.vat_tax = l.vat;
            // The two tax fields are easily confused: vat_tax takes the percentage, tax_rate the 0
            // or 1 that says whether VAT is worked on the MRP.
            r.tax_rate = l.mrp_basis;
            r.mrp = Currency::from_double(l.mrp);
            r.packing = l.units_per_pack;
            store::add_line(*db, r);
        }
}

}  // namespace

TEST(BillPrint, EachWindowAndRunPicksItsLayoutAndNumberColumn) {
    // One row per choice. Formats 1 and 2 have layouts of their own and the other numbers tried,
    // 0, 3 and 7, fall to the third. A wholesale print needs both a credit bill and a wholesale
    // flag that is not 0. Kits bills use the cash layouts and the cash column, but only when the
    // kit flag is set. An empty layout with an empty refusal means that nothing is printed and
    // nothing is said.
    struct Case {
        BillKind kind;
        PrintRun run;
        int format;
        int wholesale;
        bool kit;
        const char* layout;  // "" when nothing is printed
        const char* column;
        const char* refusal;
    } cases[] = {
        {BillKind::Cash, PrintRun::Print, 1, 0, false, "s1e.qrb", "inv_no_cash", ""},
        {BillKind::Cash, PrintRun::Print, 2, 0, false, "s1e1.qrb", "inv_no_cash", ""},
        {BillKind::Cash, PrintRun::Reprint, 3, 0, false, "s1e2.qrb", "inv_no_cash", ""},
        {BillKind::Cash, PrintRun::Print, 7, 0, false, "s1e2.qrb", "inv_no_cash", ""},
        {BillKind::Cash, PrintRun::Wholesale, 1, -1, false, "", "", ""},
        {BillKind::Counter, PrintRun::Print, 2, 0, false, "s1e_COUNTER.qrb", "inv_no_counter", ""},
        // The counter reprint takes the first cash layout whatever the format.
        {BillKind::Counter, PrintRun::Reprint, 2, 0, false, "s1e.qrb", "inv_no_counter", ""},
        {BillKind::Credit, PrintRun::Print, 2, -1, false, "s1e_credit.qrb", "inv_no_credit", ""},
        {BillKind::Credit, PrintRun::Reprint, 3, 0, false, "s1e_credit.qrb", "inv_no_credit", ""},
        {BillKind::Credit, PrintRun::Wholesale, 1, -1, false, "s1e_wh.qrb", "inv_no_CREDIT", ""},
        {BillKind::Credit, PrintRun::Wholesale, 2, -1, false, "s1e1_wh.qrb", "inv_no_CREDIT", ""},
        {BillKind::Credit, PrintRun::Wholesale, 0, -1, false, "s1e2_wh.qrb", "inv_no_CREDIT", ""},
        {BillKind::Credit, PrintRun::Wholesale, 1, 0, false, "", "", ""},
        {BillKind::Debit, PrintRun::Print, 2, 0, false, "s1e_debit.qrb", "inv_no_debit", ""},
        {BillKind::Debit, PrintRun::Reprint, 3, -1, false, "s1e_debit.qrb", "inv_no_debit", ""},
        {BillKind::Debit, PrintRun::Wholesale, 1, -1, false, "", "", ""},
        {BillKind::Kits, PrintRun::Print, 2, 0, true, "s1e1.qrb", "inv_no_cash", ""},
        {BillKind::Kits, PrintRun::Reprint, 1, 0, true, "s1e.qrb", "inv_no_cash", ""},
        {BillKind::Kits, PrintRun::Print, 1, 0, false, "", "", "THIS CAN NOT BE PRINTED"},
        {BillKind::Kits, PrintRun::Reprint, 1, 0, false, "", "", "THIS BILL CAN NOT BE PRINTED"},
    };
    for (const Case& c : cases) {
        const PrintChoice p = bill_print_of(c.kind, c.run, c.format, c.wholesale, c.kit);
        // Names the row in a failure as kind/run/format/wholesale, since the loop has no other
        // trace of it.
        const QString why = QStringLiteral("%1/%2/%3/%4")
                                .arg(static_cast<int>(c.kind))
                                .arg(static_cast<int>(c.run))
                                .arg(c.format)
                                .arg(c.wholesale);
        EXPECT_EQ(p.refusal, QString::fromLatin1(c.refusal)) << why.toStdString();
        // The first character of an empty layout is 0, so this expects a print exactly where the
        // table names a layout. It is an ASSERT because the lines below dereference the print.
        ASSERT_EQ(p.print.has_value(), *c.layout != 0) << why.toStdString();
        if (!p.print) continue;
        EXPECT_EQ(p.print->layout, QString::fromLatin1(c.layout)) << why.toStdString();
        // Compared with case, so the wholesale rows hold to inv_no_CREDIT as spelled there.
        EXPECT_EQ(p.print->column, QString::fromLatin1(c.column)) << why.toStdString();
    }
}

TEST(BillPrint, EveryBillLayoutPrintsTheBillWithItsVatAndTheWindowsTotal) {
    qb::testing::BillShop shop;
    shop.copy_layouts();
    add_three_line_bill(shop, 12);
    Delivered out;
    // Takes the place of the printer while it is in scope. Returning true reports the delivery as
    // done; the text is worked out inside the callback, while the document is at hand.
    report::ScopedDestination capture([&](const report::Delivery& d, QString*) {
        out.texts.push_back(report::to_text(d.document));
        out.layouts.push_back(d.layout);
        out.destinations.push_back(d.destination);
        return true;
    });
    // One context made for cash bills serves the counter and credit prints too: the number column
    // comes from the chosen print, not from here.
    const DocumentContext c = shop.documents(BillKind::Cash);
    const struct {
        BillKind kind;
        PrintRun run;
        int format;
    } runs[] = {
        {BillKind::Cash, PrintRun::Print, 1},       {BillKind::Cash, PrintRun::Print, 2},
        {BillKind::Cash, PrintRun::Print, 3},       {BillKind::Counter, PrintRun::Print, 1},
        {BillKind::Credit, PrintRun::Print, 1},     {BillKind::Credit, PrintRun::Wholesale, 1},
        {BillKind::Credit, PrintRun::Wholesale, 2}, {BillKind::Credit, PrintRun::Wholesale, 3},
    };
    for (const auto& r : runs) {
        // The wholesale flag is -1 for all runs because the Wholesale ones would give no print
        // with 0.
        const PrintChoice p = bill_print_of(r.kind, r.run, r.format, -1);
        ASSERT_TRUE(p.print);
        report::ReportControl crpt1;
        // Made anew for each print, so a message is charged to the layout that caused it.
        msg::Script script;
        const qb::billing::Outcome o = print_bill(*p.print, 12, c, crpt1);
        ASSERT_TRUE(o.ok) << p.print->layout.toStdString() << crpt1.last_error().toStdString();
        EXPECT_TRUE(script.shown().empty());
        ASSERT_FALSE(out.texts.empty());
        // The context asks for no preview here, and the delivery has to say printer whichever
        // layout was chosen.
        EXPECT_EQ(out.destinations.back(), report::kToPrinter);
        // VAT 12.5 % of 12.50; the amount as the window works it, 10 x 1.4062.
        EXPECT_TRUE(out.texts.back().contains(QStringLiteral("1.56      14.06")))
            << out.texts.back().toStdString();
        // The window's total: 14.06 + 4 x 2.5312 + 3 x 2.08 (MRP basis).
        EXPECT_TRUE(out.texts.back().contains(QStringLiteral("2.93      30.42")))
            << out.texts.back().toStdString();
        // The golden file takes its name from the layout, so s1e.qrb is compared with s1e.txt. The
        // whole text is compared, where the two checks above look at single figures.
        expect_golden(QFileInfo(p.print->layout).completeBaseName() + QStringLiteral(".txt"),
                      out.texts.back());
    }
}

TEST(BillPrint, NoNumberPrintsNothingAndAMissingBillSaysSo) {
    qb::testing::BillShop shop;
    shop.copy_layouts();
    add_three_line_bill(shop, 12);
    int delivered = 0;
    report::ScopedDestination capture([&](const report::Delivery&, QString*) {
        ++delivered;
        return true;
    });
    const DocumentContext c = shop.documents(BillKind::Cash);
    // Dereferenced without a check, since this same choice is expected to give s1e.qrb in the
    // table test.
    const BillPrint cash = *bill_print_of(BillKind::Cash, PrintRun::Print, 1, 0).print;
    report::ReportControl crpt1;
    // An empty box reads as 0, and 0 stands for no number.
    EXPECT_EQ(bill_number_in(QString()), 0);
    EXPECT_EQ(bill_number_in(QStringLiteral("12")), 12);
    // No number is a quiet refusal: not ok, yet without a message to show. The next print has a
    // number that no bill carries, and that one does bring a message.
    const qb::billing::Outcome none = print_bill(cash, bill_number_in(QString()), c, crpt1);
    EXPECT_FALSE(none.ok);
    EXPECT_FALSE(none.has_message());
    const qb::billing::Outcome missing = print_bill(cash, 13, c, crpt1);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message.text, t::kNoBillFound);
    EXPECT_EQ(missing.message.title, t::kTitleDataNotFound);
    // Checked once after both attempts: neither may reach the destination, not even with an empty
    // page.
    EXPECT_EQ(delivered, 0);
}

TEST(BillPrint, AnMrpLineWhoseProductHasNoUnitsPerPackPrintsNoVat) {
    qb::testing::BillShop shop;
    shop.copy_layouts();
    add_three_line_bill(shop, 12);
    // Blanks the product's packing but leaves the 15 stored with the bill line. The printed VAT
    // then has no pack size to work with and shows 0.00, while the amount still comes from the
    // line's own 15: 2.00 + 4 % of 30 / 15 = 2.08, times 3 is 6.24.
    shop.exec(QStringLiteral("UPDATE medicines SET packing = '' WHERE mname = 'COLDREX'"));
    std::vector<QString> texts;
    report::ScopedDestination capture([&](const report::Delivery& d, QString*) {
        texts.push_back(report::to_text(d.document));
        return true;
    });
    report::ReportControl crpt1;
    msg::Script script;
    const qb::billing::Outcome o =
        print_bill(*bill_print_of(BillKind::Cash, PrintRun::Print, 1, 0).print, 12,
                   shop.documents(BillKind::Cash), crpt1);
    ASSERT_TRUE(o.ok) << crpt1.last_error().toStdString();
    // Needed before texts[0] is read, and it shows that one bill gave one delivery.
    ASSERT_EQ(texts.size(), 1u);
    // The amount is the one the bill was saved with, by its own units per pack.
    EXPECT_TRUE(texts[0].contains(QStringLiteral("2.00      0.00       6.24")))
        << texts[0].toStdString();
}

namespace {

// The amounts a printed bill shows: each line's last figure, then the total.
struct Printed {
    QStringList lines;
    QString total;
};
// Reads the text as a small state machine: "Bill No." opens the bill, "Bill Total" closes it and
// gives the total. Any line between them that is not blank counts as a bill line, so a layout
// printing other text there would add an entry. A line ending "2.00      0.00       6.24" gives
// "6.24".
Printed printed_amounts(const QString& text) {
    Printed p;
    bool in_bill = false;
    for (const QString& l : text.split(u'\n')) {
        // Runs of blanks are skipped, so the width of the columns does not matter. An empty line
        // gives no words, which is why the last branch tests for that before calling last().
        const QStringList words = l.split(u' ', Qt::SkipEmptyParts);
        if (l.startsWith(QStringLiteral("Bill No."))) {
            in_bill = true;
        } else if (l.startsWith(QStringLiteral("Bill Total"))) {
            p.total = words.last();
            in_bill = false;
        } else if (in_bill && !words.isEmpty()) {
            p.lines << words.last();
        }
    }
    return p;
}

}  // namespace

// Lines whose amount depends on where it is rounded: the bill arithmetic
// rounds each step to the ten-thousandth and only the amount to the paisa.
// Rounding the VAT or the discount per unit to the paisa first prints another
// amount (81.96 for the first line) than the window showed and SAVE posted.
TEST(BillPrint, EveryLayoutPrintsEachLineAndTheTotalAsTheWindowShowedAndSavePosted) {
    const struct L {
        double rate;
        const char* units;
        const char* discount;
        const char* vat;
        double mrp;  // per pack of 10
        bool mrp_basis;
        const char* with_vat;  // the amount under tax modes 0 to 2
        // Without VAT the discount is left out as well: the second line has 10 % off, yet comes to
        // 10 x 1.25 = 12.50.
        const char* no_vat;    // under tax mode 3: units x rate
    } lines[] = {
        // VAT 0.325 a unit: 12 x 6.825 (6.83 to the paisa would give 81.96).
        {6.50, "12", "0", "5", 80, false, "81.90", "78.00"},
        // Discount 0.125, VAT 0.1406: 10 x 1.2656 (10 x 1.26 to the paisa).
        {1.25, "10", "10", "12.5", 15, false, "12.66", "12.50"},
        // MRP basis at 4 %: VAT 4 % of 31.00 / 10 = 0.124 a unit (0.12 to the paisa).
        {2.50, "10", "0", "4", 31, true, "26.24", "25.00"},
        // MRP basis with a discount: 2.50 + 0.124 - 0.125 = 2.499 a unit.
        {2.50, "10", "5", "4", 31, true, "24.99", "25.00"},
        // MRP basis ticked at 4.5 %: the default rule, 7 x 3.4485.
        {3.30, "7", "0", "4.5", 60, true, "24.14", "23.10"},
        // The plain case: 3 x (9.50 + 1.1875).
        {10.00, "3", "5", "12.5", 120, false, "32.06", "30.00"},
    };
    // The counter reprint is here besides the counter print because it goes through the cash
    // layout with the counter column, so it needs its own proof that the figures match.
    const struct {
        BillKind kind;
        PrintRun run;
        int format;
    } runs[] = {
        {BillKind::Cash, PrintRun::Print, 1},       {BillKind::Cash, PrintRun::Print, 2},
        {BillKind::Cash, PrintRun::Print, 3},       {BillKind::Counter, PrintRun::Print, 1},
        {BillKind::Counter, PrintRun::Reprint, 1},  {BillKind::Credit, PrintRun::Print, 1},
        {BillKind::Credit, PrintRun::Wholesale, 1}, {BillKind::Credit, PrintRun::Wholesale, 2},
        {BillKind::Credit, PrintRun::Wholesale, 3},
    };
    // Modes 0, 1 and 2 must agree on all amounts; mode 3 drops the VAT. Each mode gets a new shop,
    // so the bills are numbered from 1 again.
    for (const int tax_mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(tax_mode);
        qb::testing::BillShop shop;
        shop.copy_layouts();
        // The firm's tax mode, as login reads it into the shared state.
        shop.exec(QStringLiteral("UPDATE super SET sales_tax = ?"), {tax_mode});
        // The shared state outlives the shop, so it is set again on each pass. It has to match the
        // value written to the file, or window, save and print could work by different modes.
        qb::module1().tax_mode = static_cast<std::int16_t>(tax_mode);
        const qint64 debtor = shop.add_debtor(QStringLiteral("Ravi Stores"));
        std::vector<qint64> products;
        for (size_t i = 0; i < std::size(lines); ++i) {
            // A product and a batch for each line, so no line draws on another's stock. A product
            // is sold once per kind, at most 12 units on each of three bills.
            products.push_back(
                shop.add_product(QStringLiteral("LINE %1").arg(i + 1), QStringLiteral("10")));
            qb::testing::BatchSpec b;
            b.paid = 100;
            shop.add_batch(products.back(), b);
        }
        QStringList expected;
        // One list for the window's grid and for the prints, so both are held to the same text and
        // neither is merely compared with the other.
        for (const L& l : lines)
            expected << QString::fromLatin1(tax_mode == qb::kTaxModeNoVat ? l.no_vat : l.with_vat);

        // Each kind keys the lines and saves them as bill 1.
        std::map<BillKind, Currency> saved_total;
        for (const BillKind kind : {BillKind::Cash, BillKind::Counter, BillKind::Credit}) {
            // The state gathers the lines that save_bill then writes, so it is made once per kind
            // and not once per line.
            BillState s(kind);
            s.current_slot = kind == BillKind::Credit ? 0 : 1;
            const AddContext ac = shop.context();
            for (size_t i = 0; i < std::size(lines); ++i) {
                // Lists the product's batches in the state first; entry_for then takes the batch
                // at index 0, which is this product's because the list was just filled for it.
                qb::testing::list_into(s, shop.file(), products[i]);
                LineEntry e = qb::testing::entry_for(s, 0, QString::fromLatin1(lines[i].units));
                // The values are passed as text, as typed in a window: the rate with four
                // decimals, the MRP with two.
                e.rate = Currency::from_double(lines[i].rate).to_text4();
                e.discount = QString::fromLatin1(lines[i].discount);
                e.vat = QString::fromLatin1(lines[i].vat);
                e.mrp = Currency::from_double(lines[i].mrp).to_text2();
                e.mrp_basis = lines[i].mrp_basis;
                const AddResult r = add_line(s, e, ac, qb::testing::yes);
                ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
                // The row comes from the result of add_line, so the check looks at the line just
                // written.
                EXPECT_EQ(s.lines.cell(r.row, col::kAmount), expected[static_cast<int>(i)])
                    << "line " << i + 1;
            }
            BillHeader h;
            h.date = QDate(2026, 12, 13);
            h.customer = QStringLiteral("Anita Rao");
            // The credit bill is the one charged to an account; the debtor was added to this shop
            // above.
            if (kind == BillKind::Credit) {
                h.account = debtor;
                h.account_name = QStringLiteral("Ravi Stores");
            }
            const SaveResult saved = save_bill(s, h, shop.documents(kind), qb::testing::yes);
            ASSERT_TRUE(saved.saved) << saved.outcome.message.text.toStdString();
            // The three kinds number their bills separately, so each gets 1 although they share a
            // file. The prints below ask for bill 1 and rely on it.
            ASSERT_EQ(saved.bill_no, 1);
            saved_total[kind] = saved.total;
            // The stored lines give the same amounts to whatever works from them
            // later (a reopened credit bill's posting, the year's rebuild).
            Currency stored;
            // Works the amounts again from the saved rows under this pass's tax mode. Their sum
            // must equal the total that was saved, which fails if a value is shortened or lost on
            // its way to the file.
            for (const db::Row& l : store::lines_of_bill(*shop.open(), config_of(kind).number, 1))
                stored += stored_line_amount(l, tax_mode);
            EXPECT_EQ(stored, saved.total);
        }
        // The credit bill's sales entry carries its total.
        EXPECT_EQ(shop.value(QStringLiteral("SELECT amount FROM daybok WHERE vouctype = 'SR'"))
                      .value<Currency>(),
                  saved_total[BillKind::Credit]);

        std::vector<QString> texts;
        report::ScopedDestination capture([&](const report::Delivery& d, QString*) {
            // Stored before the PDF is written, so that size() counts from 1: the first print of
            // mode 0 becomes 1_s1e_mode0.pdf.
            texts.push_back(report::to_text(d.document));
            // Kept for a look: QB_BILL_PDF_DIR=folder writes each print as PDF.
            if (const QString dir = qEnvironmentVariable("QB_BILL_PDF_DIR"); !dir.isEmpty())
                report::write_pdf(
                    d.document, QDir(dir).filePath(QStringLiteral("%1_%2_mode%3.pdf")
                                                       .arg(texts.size())
                                                       .arg(QFileInfo(d.layout).completeBaseName())
                                                       .arg(tax_mode)));
            return true;
        });
        for (const auto& r : runs) {
            const PrintChoice p = bill_print_of(r.kind, r.run, r.format, -1);
            ASSERT_TRUE(p.print);
            SCOPED_TRACE(p.print->layout.toStdString());
            report::ReportControl crpt1;
            msg::Script script;
            // Bill 1 exists under all three kinds, so the column in the chosen print decides which
            // one comes out. The context is made for the kind as well.
            const qb::billing::Outcome o = print_bill(*p.print, 1, shop.documents(r.kind), crpt1);
            ASSERT_TRUE(o.ok) << crpt1.last_error().toStdString();
            EXPECT_TRUE(script.shown().empty());
            const Printed printed = printed_amounts(texts.back());
            // Comparing the lists whole also catches a line that is missing, doubled or out of
            // order, not just a wrong amount.
            EXPECT_EQ(printed.lines, expected) << texts.back().toStdString();
            // The total has no figure of its own in the table: the print is held to what save_bill
            // returned for that kind.
            EXPECT_EQ(printed.total, saved_total[r.kind].to_text2()) << texts.back().toStdString();
        }
        // Looked at after the saves and all nine prints of the mode, so a print that disturbed the
        // stock or the journal would show here too.
        EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
        EXPECT_TRUE(qb::testing::journal_balances(shop.file()));
    }
}
