// A station at work on the shared voucher sequence:
//   purchase_registrar purchase FILE PRODUCT SUPPLIER N   keys and registers N one-line bills
//   purchase_registrar shared FILE PRODUCT SUPPLIER N     posts N one-row credit-sale vouchers
//                                                         numbered from the same sequence
//   purchase_registrar note FILE PRODUCT SUPPLIER N       keys and registers N one-line
//                                                         delivery notes
//   purchase_registrar opening FILE PRODUCT SUPPLIER N    the same with opening stock
//   purchase_registrar load FILE PRNO SUPPLIER BILLNO      loads a registered bill for change;
//                                                         exits 3 when it is refused
#include <QCoreApplication>
#include <QString>
#include <cstdio>

#include "core/db/event.h"
#include "core/db/numbering.h"
#include "purchases/note_register.h"
#include "purchases/purchase_register.h"
#include "purchases/stock_documents.h"
#include "purchases/stock_entry.h"
#include "support/station_line.h"

// Exits 0 when all the work succeeded, 1 at the first failed entry, 2 on too few arguments and 3
// on a refused load, with the message of a failed entry or load on stderr. A caller can therefore
// run several of these processes against one file and judge them by exit code.
int main(int argc, char** argv) {
    if (argc < 6) return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString file = QString::fromLocal8Bit(argv[2]);
    const qint64 product = std::atoll(argv[3]);
    const qint64 supplier = std::atoll(argv[4]);
    using namespace qb::purchases;
    // Handled before the count is read, because here the third argument is the register number and
    // the fifth is a bill number kept as text.
    if (mode == QStringLiteral("load")) {
        const LoadedBill b = load_bill(file, BillChoice{product, QString::fromLocal8Bit(argv[5])},
                                       supplier, {}, false, 1);
        if (!b.outcome.ok) std::fprintf(stderr, "%s\n", qPrintable(b.outcome.message.text));
        return b.outcome.ok ? 0 : 3;
    }
    // Text that is not a number gives 0, so the loop is skipped and the exit code is 0.
    const int n = std::atoi(argv[5]);
    // The year runs from 1 April 2026 to 31 March 2027, and the 02/05/26 dates used below fall
    // inside it.
    const Settings s{1, QDate(2026, 4, 1), QDate(2027, 3, 31), 7};
    for (int i = 0; i < n; ++i) {
        if (mode == QStringLiteral("shared")) {
            try {
                // The number is drawn and its row inserted through the same Event, then committed,
                // once per voucher. Vouchers committed before a failure therefore remain.
                qb::db::Event e(file);
                const qint64 vno = qb::db::next_shared_vno(e.db());
                e.db().exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, "
                                           "recact, payact, billno) VALUES ('SR', ?, "
                                           "'2026-05-02', 100000, ?, 3, ?)"),
                            {vno, supplier, QString::number(vno)});
                e.commit();
            } catch (const qb::db::DbError& err) {
                std::fprintf(stderr, "%s\n", qPrintable(err.message()));
                return 1;
            }
            continue;
        }
        // Batches run S0, S1 and so on, starting again from S0 in every process.
        EntryLine l = qb::testing::station_line(product, QStringLiteral("S%1").arg(i));
        l.sale_vat = QStringLiteral("5");
        // Any mode word other than the two named here ends up as a purchase.
        const Window w = mode == QStringLiteral("note")      ? Window::DeliveryNote
                         : mode == QStringLiteral("opening") ? Window::OpeningStock
                                                             : Window::Purchase;
        // A fresh Document on each pass starts a new entry, which keeps every bill or note to one
        // line. The returned cells and counter are what the registration below refers to.
        const AddResult r = add_line(file, w, Document{}, l, s, 0);
        if (!r.outcome.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(r.outcome.message.text));
            return 1;
        }
        if (w != Window::Purchase) {
            NoteSave note;
            note.window = w;
            // Notes and opening stock take the whole row of cells, where a purchase bill needs
            // only batch and counter.
            note.rows = {r.cells};
            note.supplier = supplier;
            note.note_no = QStringLiteral("N%1").arg(i);
            note.note_date = note.input_date = QStringLiteral("02/05/26");
            const Registration reg = register_note(file, note);
            if (!reg.outcome.ok) {
                std::fprintf(stderr, "%s\n", qPrintable(reg.outcome.message.text));
                return 1;
            }
            continue;
        }
        PurchaseBill bill;
        // The batch and counter lists run in parallel, one element per keyed line.
        bill.batch_cells = {l.batch};
        bill.counter_cells = {QString::number(r.counter)};
        bill.supplier = supplier;
        bill.bill_no = QStringLiteral("X%1").arg(i);
        bill.bill_date = bill.voucher_date = bill.due_date = QStringLiteral("02/05/26");
        const auto& boxes = posting_boxes();
        // Accounts and amounts share the index of posting_boxes, so every box gets its default
        // account while only the first gets an amount.
        for (size_t k = 0; k < boxes.size(); ++k) bill.accounts.accounts[k] = boxes[k].account;
        bill.accounts.amounts[0] = QStringLiteral("10");
        // Registers directly, with no confirmation callback to answer.
        const Registration reg = register_bill(file, bill);
        if (!reg.outcome.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(reg.outcome.message.text));
            return 1;
        }
    }
    return 0;
}
