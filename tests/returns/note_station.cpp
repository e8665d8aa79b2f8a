// A station at work on the register numbers:
//   note_station credit FILE PRODUCT N     keys and registers N one-line credit notes
//   note_station delivery FILE PRODUCT N   keys and registers N one-line delivery notes
//   note_station load FILE PRNO            loads a registered credit note for change and
//                                          exits 3 when it is refused
#include <QCoreApplication>
#include <QString>
#include <cstdio>

#include "purchases/note_register.h"
#include "returns/credit_note.h"

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString file = QString::fromLocal8Bit(argv[2]);
    using namespace qb::purchases;
    if (mode == QStringLiteral("load")) {
        const qb::returns::LoadedNote n =
            qb::returns::load_note(file, std::atoll(argv[3]), false, 1);
        if (!n.outcome.ok) std::fprintf(stderr, "%s\n", qPrintable(n.outcome.message.text));
        return n.outcome.ok ? 0 : 3;
    }
    if (argc < 5) return 2;
    const qint64 product = std::atoll(argv[3]);
    const int n = std::atoi(argv[4]);
    const bool credit = mode == QStringLiteral("credit");
    const Settings s{1, QDate(2026, 4, 1), QDate(2027, 3, 31), 7};
    for (int i = 0; i < n; ++i) {
        EntryLine l;
        l.product = product;
        l.product_text = QStringLiteral("P");
        l.batch = QStringLiteral("S%1").arg(i);
        l.expiry = QStringLiteral("06/2028");
        l.paid = QStringLiteral("1");
        l.rate = QStringLiteral("10");
        l.vat = QStringLiteral("5");
        l.mrp = QStringLiteral("15");
        l.unit_price = QStringLiteral("1.5");
        l.input_date = QStringLiteral("01/05/26");
        l.tax_type1 = l.tax_type2 = l.tax_type3 = 0;
        l.sale_vat = QStringLiteral("5");
        const Window w = credit ? Window::CreditNote : Window::DeliveryNote;
        const AddResult r = add_line(file, w, Document{}, l, s, 0);
        if (!r.outcome.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(r.outcome.message.text));
            return 1;
        }
        Outcome registered;
        if (credit) {
            qb::returns::NoteSave note;
            note.rows = {r.cells};
            note.customer = QStringLiteral("Station");
            note.note_date = QStringLiteral("02/05/26");
            note.doc.entry_srno = r.entry_srno;
            registered = qb::returns::register_note(file, note).outcome;
        } else {
            NoteSave note;
            note.window = w;
            note.rows = {r.cells};
            note.note_no = QStringLiteral("N%1").arg(i);
            note.note_date = note.input_date = QStringLiteral("02/05/26");
            registered = register_note(file, note).outcome;
        }
        if (!registered.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(registered.message.text));
            return 1;
        }
    }
    return 0;
}
