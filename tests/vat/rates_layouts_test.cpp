// The entries at a VAT rate, printed through each kind's layout with the
// window's selection: golden texts, and counts and totals against SQL.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/db/database.h"
#include "core/report/report_control.h"
#include "golden.h"
#include "support/shop.h"
#include "vat/vat_tools.h"

namespace qb {
namespace {

using vat::EntryKind;

// Every kind of entry: purchases and opening stock, credit notes and a bill's
// N.P. batch, a delivery note and a debit note's N.P. batch, bill lines of
// every kind, a debit note and an unsaved line, at a few rates each.
void fill(testing::Shop& shop) {
    // Two products, a supplier and a debtor are shared by all the entries. The ids come from the
    // shop, so nothing below depends on their numbers.
    const qint64 crocin = shop.add_product(QStringLiteral("Crocin 500"), QStringLiteral("10"));
    const qint64 dolo = shop.add_product(QStringLiteral("Dolo 650"), QStringLiteral("15"));
    const qint64 medi = shop.add_supplier(QStringLiteral("Medi Distributors"));
    const qint64 ravi = shop.add_debtor(QStringLiteral("Ravi Stores"));
    struct B {
        qint64 product;
        int op;
        qint64 supplier;
        double vat;
        double paid;
        const char* rate;
        const char* no;
        QDate day;
    };
    // By op, 0 is a purchase, 1 opening stock, 3 a credit note and 4 a delivery note. Supplier -1
    // marks an N.P. batch. The credit notes leave such a batch out while the delivery notes keep
    // it, so 12.5 gives one credit note, but 5 gives two delivery note entries, the second adding
    // nothing to the amount.
    const B batches[] = {
        {crocin, 0, medi, 12.5, 10, "8.50", "PB-1", QDate(2026, 4, 3)},
        {dolo, 0, medi, 4, 5, "30.00", "PB-1", QDate(2026, 4, 3)},
        {dolo, 1, 0, 4, 40, "1.75", "-", QDate(2026, 4, 1)},
        {crocin, 3, 0, 12.5, 6, "0.95", "7", QDate(2026, 4, 9)},
        {dolo, 3, -1, 12.5, 0, "0", "-", QDate(2026, 4, 9)},  // a bill's N.P. batch
        {crocin, 4, medi, 5, 2, "80.00", "-", QDate(2026, 4, 12)},
        {dolo, 4, -1, 5, 0, "0", "-", QDate(2026, 4, 12)},  // a debit note's N.P. batch
    };
    int n = 0;
    for (const B& b : batches) {
        testing::BatchRow r;
        r.product = b.product;
        r.op = b.op;
        r.supplier = b.supplier;
        r.sale_vat = b.vat;
        r.paid = b.paid;
        r.pur_rate = *Currency::parse(QString::fromLatin1(b.rate));
        // n goes up before it is used, so the batches are B1 to B7. The update below uses the same
        // number, which makes the delivery notes DN-6 and DN-7.
        r.batch = QStringLiteral("B%1").arg(++n);
        r.input_date = b.day;
        const qint64 c = shop.add_batch(r);
        auto db = shop.open();
        // The document numbers and the name are written in a second step, found by the counter
        // that add_batch returned.
        db->exec(
            QStringLiteral("UPDATE inventory SET pur_bill_no = ?, del_note_no = ?, cr_name = ? "
                           "WHERE counter = ?"),
            {QString::fromLatin1(b.no),
             b.op == 4 ? QStringLiteral("DN-%1").arg(n) : QStringLiteral("-"),
             b.op == 3 ? QStringLiteral("Anita Rao") : QStringLiteral("-"), c});
    }
    auto db = shop.open();
    struct L {
        int op;
        const char* column;
        int no;
        qint64 account;
        double vat;
        double qty;
        const char* rate;
        int srno;
    };
    // Each op keeps its number in its own column. The sales layout lists all six lines, the debit
    // note and the unsaved one included. At 12.5 that makes 2 + 10 + 1 = 13 pieces and 1.78 + 8.90
    // + 0.89 = 11.57, at 4 it makes 8 pieces and 5.76 + 142.50 = 148.26, and at 5 one piece for
    // 12.00.
    const L lines[] = {
        {1, "inv_no_cash", 1, 0, 12.5, 2, "0.89", 0},
        {2, "inv_no_counter", 1, 0, 4, 3, "1.92", 0},
        {3, "inv_no_credit", 1, ravi, 12.5, 10, "0.89", 0},
        {4, "inv_no_debit", 1, medi, 4, 5, "28.50", 0},
        {5, "inv_no_kit", 1, 0, 5, 1, "12.00", 0},
        {1, "inv_no_cash", 0, 0, 12.5, 1, "0.89", 4},  // still being keyed
    };
    // A column name cannot be bound as a parameter, so it is put into the text from the fixed list
    // above, while the values are bound.
    for (const L& l : lines)
        db->exec(
            QStringLiteral(
                "INSERT INTO bills (op, %1, inv_date, srno, code, cuscode, medcode, "
                "batch, sqty, rate, vat_tax) VALUES (?, ?, ?, ?, ?, ?, ?, 'B1', ?, ?, ?)")
                .arg(QString::fromLatin1(l.column)),
            {l.op, l.no, QDate(2026, 4, 20), l.srno, l.account, QStringLiteral("WALK IN"), crocin,
             l.qty, QVariant::fromValue(*Currency::parse(QString::fromLatin1(l.rate))), l.vat});
}

TEST(VatRateDetails, EachKindsLayoutListsItsEntriesAtTheRateWithTheirTotals) {
    testing::Shop shop;
    fill(shop);
    // The SQL is written out separately instead of being built from details_selection, so a
    // mistake in the selection cannot hide in both. Amounts are rounded line by line before they
    // are summed, because a total rounded only once could differ from the sum of the printed
    // lines.
    struct Kind {
        EntryKind kind;
        const char* entries;  // the same entries, selected apart in SQL
        const char* qty;
        const char* amount;
    };
    const Kind kinds[] = {
        {EntryKind::CreditNotes, "FROM inventory WHERE op = 3 AND sup_code <> -1 AND ch_vat = ?",
         "pur_sqty + pur_fqty", "ROUND(pur_sqty * money_to_number(pur_rate), 2)"},
        {EntryKind::Purchases, "FROM inventory WHERE op < 2 AND ch_vat = ?", "pur_sqty + pur_fqty",
         "ROUND(pur_sqty * money_to_number(pur_rate), 2)"},
        {EntryKind::Sales, "FROM bills WHERE vat_tax = ?", "sqty",
         "ROUND(sqty * money_to_number(rate), 2)"},
        {EntryKind::DeliveryNotes, "FROM inventory WHERE op = 4 AND ch_vat = ?",
         "pur_sqty + pur_fqty", "ROUND(pur_sqty * money_to_number(pur_rate), 2)"},
    };
    for (const Kind& k : kinds) {
        // The rates come from the same call that lists them, so each listed rate has to give a
        // print that renders.
        const vat::RateList list = vat::rates_entered(shop.file(), k.kind);
        ASSERT_TRUE(list.outcome.ok);
        for (double rate : list.rates) {
            // A new control for each print keeps the selection of one rate from reaching the next.
            report::ReportControl crpt;
            crpt.report_file_name =
                QDir(QStringLiteral(QB_LAYOUTS_DIR)).filePath(vat::details_layout(k.kind));
            crpt.data_files[0] = shop.file();
            crpt.selection_formula = vat::details_selection(k.kind, rate);
            QString error;
            // render gives nothing on failure and puts the reason in error, so the check must come
            // before doc is used.
            const auto doc = report::render(crpt, &error);
            ASSERT_TRUE(doc) << error.toStdString();
            const QString text = report::to_text(*doc);
            // One name serves the golden file, the trace and the PDF. It joins layout and rate,
            // since a layout is printed once for each of its rates.
            const QString name =
                QFileInfo(vat::details_layout(k.kind)).baseName() + u'_' + vat::rate_text(rate);
            SCOPED_TRACE(name.toStdString());
            testing::expect_golden(name, text);
            // QB_VAT_PDF_DIR=DIR writes each print as DIR/<layout>_<rate>.pdf for a look.
            if (const QString pdf = qEnvironmentVariable("QB_VAT_PDF_DIR"); !pdf.isEmpty()) {
                QDir().mkpath(pdf);
                EXPECT_TRUE(
                    report::write_pdf(*doc, QDir(pdf).filePath(name + QStringLiteral(".pdf"))));
            }
            const QString from = QString::fromLatin1(k.entries);
            // The SQL compares the rate exactly while the layout selects a band around it. Both
            // find the same rows because 4, 5 and 12.5 are stored exactly as doubles.
            EXPECT_EQ(doc->records, shop.count(QStringLiteral("SELECT COUNT(*) ") + from, {rate}));
            // rate_text serves as the plain number format for the totals too, so the expected text
            // is written the way the closing line must show it.
            const QString qty = vat::rate_text(
                shop.value(QStringLiteral("SELECT SUM(%1) ").arg(QString::fromLatin1(k.qty)) + from,
                           {rate})
                    .toDouble());
            const QString amount = vat::rate_text(
                shop.value(
                        QStringLiteral("SELECT SUM(%1) ").arg(QString::fromLatin1(k.amount)) + from,
                        {rate})
                    .toDouble());
            // The closing line carries both totals.
            const QStringList lines = text.split(u'\n');
            const auto total = std::find_if(lines.begin(), lines.end(), [](const QString& l) {
                return l.startsWith(QStringLiteral("Total"));
            });
            ASSERT_NE(total, lines.end()) << text.toStdString();
            // The blanks around the quantity make it match as a whole figure. In the same way the
            // blank before the amount keeps 12 from passing as the tail of 112.
            EXPECT_TRUE(total->contains(u' ' + qty + u' '))
                << total->toStdString() << " qty " << qty.toStdString();
            EXPECT_TRUE(total->endsWith(u' ' + amount))
                << total->toStdString() << " amount " << amount.toStdString();
        }
    }
}

// The purchases at a rate come in their printed order straight from an
// index, so the first page needs no sort of every lot before it.
TEST(VatRateDetails, PurchasesAreReadInTheirPrintedOrderWithoutASort) {
    testing::Shop shop;
    fill(shop);
    report::ReportControl crpt;
    crpt.report_file_name =
        QDir(QStringLiteral(QB_LAYOUTS_DIR)).filePath(vat::details_layout(EntryKind::Purchases));
    crpt.data_files[0] = shop.file();
    crpt.selection_formula = vat::details_selection(EntryKind::Purchases, 4);
    QString error;
    const auto doc = report::render(crpt, &error);
    ASSERT_TRUE(doc) << error.toStdString();
    // With exactly one query, the plan read below covers all the reading the report does.
    ASSERT_EQ(doc->queries.size(), 1u);
    // The plan is asked for on a connection of its own, with the query text that the report
    // recorded.
    auto db = db::Database::open(shop.file(), db::OpenMode::SharedReadOnly);
    QStringList plan;
    // Its values: the kind below 2, the rate from 3.995 to 4.005.
    for (const db::Row& r :
         db->query(QStringLiteral("EXPLAIN QUERY PLAN ") + doc->queries.front(), {2, 3.995, 4.005}))
        plan << r.text(QStringLiteral("detail"));
    const QString p = plan.join(QStringLiteral("; "));
    // The scan has to walk the index named here, since rows then arrive in its order and the first
    // can be printed before the last is read.
    EXPECT_TRUE(p.contains(QStringLiteral("SCAN t0 USING INDEX inventory_bill_order")))
        << p.toStdString();
    // SQLite names a temporary B-tree in the plan when it must collect rows and sort them apart,
    // which would delay the first page until every row was read.
    EXPECT_FALSE(p.contains(QStringLiteral("TEMP B-TREE"))) << p.toStdString();
}

// A rate is rounded to two decimals and selected from half a hundredth below to half a hundredth
// above: 4.999999 becomes 5.00, which gives 4.995 to 5.005. The lower end is included and the
// upper is not, so neighbouring rates share no entry; 5.005 itself falls to 5.01.
TEST(VatRateDetails, TheSelectionMatchesTheRateAsListed) {
    // A rate stored a hair off shows as the listed one and is selected with it.
    EXPECT_EQ(vat::details_selection(EntryKind::Sales, 4.999999),
              QStringLiteral("{bills.vat_tax} >= 4.995 and {bills.vat_tax} < 5.005"));
    // The other kinds lie in inventory, so the field changes to ch_vat while the band is made the
    // same way.
    EXPECT_EQ(vat::details_selection(EntryKind::Purchases, 12.5),
              QStringLiteral("{inventory.ch_vat} >= 12.495 and {inventory.ch_vat} < 12.505"));
}

}  // namespace
}  // namespace qb
