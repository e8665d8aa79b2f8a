/*
 * Builds the purchase bills that the registration tests save, and turns what was posted into text
 * they can compare. A test keys lines into the shop's file, fills amounts into the returned bill
 * by box name, then saves it. The posted rows can afterwards be read back from the same file as
 * plain text. The supplier created with the shop ties these steps together, as it goes into each
 * keyed bill and is recognised again in the row text.
 */
#include "register_shop.h"

#include <QDir>

#include "core/dates.h"
#include "support/golden.h"

namespace qb::testing {

RegisterShop::RegisterShop() { supplier = add_supplier(QStringLiteral("MEDI DISTRIBUTORS")); }

purchases::PurchaseBill RegisterShop::key_bill(int lines) {
    purchases::PurchaseBill bill;
    purchases::Document doc;
    for (int i = 0; i < lines; ++i) {
        // Products alternate, so two lines give vitamin with B1 and syrup with B2.
        purchases::EntryLine l = line(i % 2 == 0 ? vitamin : syrup);
        l.batch = QStringLiteral("B%1").arg(i + 1);
        const purchases::AddResult r = add(*this, purchases::Window::Purchase, doc, l);
        // EXPECT rather than ASSERT, because ASSERT returns void and this function returns a bill.
        EXPECT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
        // Carries the serial of the first line forward, so the later lines join the same entry.
        doc.entry_srno = r.entry_srno;
        bill.batch_cells.push_back(r.cells[purchases::col::kBatch]);
        bill.counter_cells.push_back(r.cells[purchases::col::kCounter]);
    }
    bill.supplier = supplier;
    bill.bill_no = QStringLiteral("MD/771");
    bill.bill_date = QStringLiteral("28/04/26");
    bill.voucher_date = QStringLiteral("02/05/26");
    bill.due_date = QStringLiteral("01/06/26");
    const auto& boxes = purchases::posting_boxes();
    for (size_t i = 0; i < boxes.size(); ++i) bill.accounts.accounts[i] = boxes[i].account;
    return bill;
}

QString RegisterShop::pr_rows_text() const {
    QString out;
    const auto money = [](const db::Row& r, const char* f) {
        const QString n = QString::fromLatin1(f);
        // A null amount shows as "-", which keeps it distinct from a stored zero.
        return r.is_null(n) ? QStringLiteral("-") : r.currency(n).to_text4();
    };
    for (const db::Row& r :
         open()->query(QStringLiteral("SELECT * FROM daybok WHERE vouctype = 'PR' "
                                      "ORDER BY vno, rec_counter"))) {
        const qint64 recact = r.integer(QStringLiteral("recact"));
        const qint64 payact = r.integer(QStringLiteral("payact"));
        const auto account = [this](qint64 code) {
            // The supplier's generated code becomes a word, so the expected text does not depend
            // on its value.
            return code == supplier ? QStringLiteral("supplier") : QString::number(code);
        };
        // Each arg call fills the lowest placeholders left: two single values, then seven strings
        // for %3 to %9, then three for %10 to %12.
        out += QStringLiteral(
                   "%1 %2 %3 dr %4 cr %5 amount %6 bill %7 %8 due %9 \"%10\" add2 %11 "
                   "add3 %12\n")
                   .arg(r.text(QStringLiteral("vouctype")))
                   .arg(r.integer(QStringLiteral("vno")))
                   .arg(format_dmy4(r.date(QStringLiteral("Date"))), account(recact),
                        account(payact), money(r, "amount"), r.text(QStringLiteral("billno")),
                        format_dmy4(r.date(QStringLiteral("bill_dt"))),
                        format_dmy4(r.date(QStringLiteral("due_dt"))))
                   .arg(r.text(QStringLiteral("narration")), money(r, "add2_amt"),
                        money(r, "add3_amt"));
    }
    return out;
}

// The name must be one posting_box_index knows, as its result is used as an index without a check.
void set_box(purchases::PurchaseBill& bill, const char* box, const QString& amount) {
    bill.accounts.amounts[static_cast<size_t>(purchases::posting_box_index(QLatin1String(box)))] =
        amount;
}

purchases::Registration save(const RegisterShop& shop, const purchases::PurchaseBill& bill) {
    return purchases::press_save(shop.file(), bill, shop.year(),
                                 [](const msg::Message&) { return true; });
}

void expect_golden(const QString& name, const QString& actual) {
    // QB_GOLDEN_DIR must be defined by the build as a quoted string, since QStringLiteral accepts
    // only a literal.
    expect_golden_file(QDir(QStringLiteral(QB_GOLDEN_DIR)).filePath(name), actual);
}

}  // namespace qb::testing
