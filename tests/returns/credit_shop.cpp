/*
 * Builds credit notes for tests by pressing ADD line by line and registering the result, and
 * plants cash bills straight into the tables. register_new takes the serial each add returns into
 * the document before the next line, gathers the grid cells and hands both to note, whose result
 * register_note stores. add_cash_bill_line goes round the program's own entry code, so it has to
 * move the stock itself.
 */
#include "credit_shop.h"

#include <QDir>

#include "support/golden.h"

namespace qb::testing {

purchases::EntryLine CreditShop::line(qint64 product, const QString& units) const {
    purchases::EntryLine l;
    l.product = product;
    l.product_text =
        product == vitamin ? QStringLiteral("VITAMIN C >> 10") : QStringLiteral("COUGH SYRUP >> 1");
    l.batch = QStringLiteral("R1");
    l.expiry = QStringLiteral("06/2028");
    l.paid = units;
    l.rate = QStringLiteral("10");
    l.vat = QStringLiteral("5");
    l.mrp = QStringLiteral("120");
    l.unit_price = QStringLiteral("12");
    return l;
}

purchases::AddResult CreditShop::add(const purchases::Document& doc, const purchases::EntryLine& l,
                                     int tax_mode, qint64 take_np) const {
    // The last callback answers with `take_np` without looking at the batches offered, so the
    // caller must pass an id that suits the line.
    return purchases::press_add(
        file(), purchases::Window::CreditNote, doc, l, settings(tax_mode),
        [](const msg::Message&) { return true; },
        [take_np](const std::vector<purchases::NpBatch>&) { return take_np; });
}

returns::NoteSave CreditShop::note(const std::vector<QStringList>& rows,
                                   const purchases::Document& doc, const QString& customer) const {
    returns::NoteSave n;
    n.rows = rows;
    n.customer = customer;
    n.note_no = doc.loaded_bill_no;
    n.note_date = QStringLiteral("12/05/26");
    n.doc = doc;
    return n;
}

returns::NoteRegistration CreditShop::register_new(qint64 product, int lines,
                                                   const QString& customer) {
    purchases::Document doc;
    std::vector<QStringList> rows;
    for (int i = 0; i < lines; ++i) {
        purchases::EntryLine l = line(product, QString::number(i + 1));
        // Line i returns i units of batch Ri, so three lines give 1 + 2 + 3 = 6 units on R1, R2
        // and R3.
        l.batch = QStringLiteral("R%1").arg(i + 1);
        const purchases::AddResult r = add(doc, l);
        // The first refusal ends the run before anything is registered, and its outcome reaches
        // the test unchanged.
        if (!r.outcome.ok) return returns::NoteRegistration{r.outcome, 0, {}};
        // Without this the next line would not be added under the same serial.
        doc.entry_srno = r.entry_srno;
        rows.push_back(r.cells);
    }
    return returns::register_note(file(), note(rows, doc, customer));
}

void CreditShop::add_cash_bill_line(qint64 number, qint64 product, qint64 batch, double units,
                                    const QString& customer) {
    open()->exec(QStringLiteral("INSERT INTO bills (op, inv_no_cash, inv_date, cuscode, medcode, "
                                "invt_ref, batch, exp_dt, sqty, rate, vat_tax, vat_amt, userid) "
                                "VALUES (1, ?, '2026-05-03', ?, ?, ?, 'B7', '2028-06-01', ?, ?, "
                                "5, ?, 1)"),
                 {number, customer, product, batch, units,
                  QVariant::fromValue(*Currency::parse(QStringLiteral("11.5"))),
                  QVariant::fromValue(*Currency::parse(QStringLiteral("130")))});
    // Batch 0 means no batch: the row is written with invt_ref 0 and no stock moves.
    if (batch != 0)
        open()->exec(QStringLiteral("UPDATE inventory SET a_sqty = a_sqty - ? WHERE counter = ?"),
                     {units, batch});
}

void expect_golden_text(const QString& name, const QString& actual) {
    expect_golden_file(QDir(QStringLiteral(QB_GOLDEN_DIR)).filePath(name), actual);
}

}  // namespace qb::testing
