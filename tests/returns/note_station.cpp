// A station at work on the register numbers:
//   note_station credit FILE PRODUCT N     keys and registers N one-line credit notes
//   note_station delivery FILE PRODUCT N   keys and registers N one-line delivery notes
//   note_station load FILE PRNO            loads a registered credit note for change and
//                                          exits 3 when it is refused
//   note_station debit FILE BATCH NP N USER  keys N debit notes as USER: a unit of BATCH,
//                                          a unit of the N.P. batch NP, one more unit by
//                                          the grid's +, then SAVE (every third note is
//                                          cleared instead); prints one line per note,
//                                          "short" when the batch had no unit left
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <cstdio>

#include "billing/bill_grid_keys.h"
#include "billing/bill_store.h"
#include "purchases/note_register.h"
#include "returns/credit_note.h"
#include "returns/debit_note.h"
#include "support/station_line.h"

namespace {

// A debit-note station: each note its own events, as the window runs them.
int debit_station(const QString& file, qint64 batch, qint64 np, int n, qint64 user) {
    using namespace qb;
    billing::AddContext c;
    c.data_file = file;
    c.program_dir = QFileInfo(file).absolutePath();
    c.user_id = user;
    c.fy_start = QDate(2026, 4, 1);
    c.fy_end = QDate(2027, 3, 31);
    c.now = QDateTime(QDate(2026, 6, 15), QTime(10, 0));
    c.today = c.now.date();
    billing::DocumentContext d;
    static_cast<billing::BillContext&>(d) = c;
    const auto yes = [](const msg::Message&) { return true; };
    const returns::NoteHeader h{c.today, 1, QStringLiteral("Station"), QString()};
    // The N.P. line is keyed for the N.P. batch's own product.
    const qint64 np_product = [&] {
        auto db = db::open_with_retry(file, db::OpenMode::SharedReadOnly, c.retry);
        const auto row = billing::store::batch(*db, np);
        return row ? row->integer(QStringLiteral("mcode")) : 0;
    }();
    for (int i = 0; i < n; ++i) {
        returns::BillState note{billing::BillKind::Debit};
        billing::LineEntry e;
        e.product = 1;
        e.product_name = QStringLiteral("P");
        e.batch_index = 0;
        e.batch_id = batch;
        e.batch_text = QStringLiteral("B");
        e.expiry = QStringLiteral("06/2030");
        e.rate = QStringLiteral("1");
        e.quantity = QStringLiteral("1");
        e.bill_date = c.today;
        const auto first = returns::add_note_line(note, e, c, yes);
        if (!first.outcome.ok) {
            std::printf("short\n");
            std::fflush(stdout);
            continue;
        }
        billing::LineEntry p = e;
        p.batch_index.reset();
        p.batch_id.reset();
        p.np_text = QStringLiteral("NP");
        p.np_id = np;
        p.product = np_product;
        if (!returns::add_note_line(note, p, c, yes).outcome.ok) return 1;
        billing::change_quantity(note, 1, billing::QuantityKey::Plus, d);
        if (i % 3 == 2) {
            if (!returns::clear_note(note, d, yes).cleared) return 1;
        } else if (!returns::save_note(note, h, d, yes).saved) {
            return 1;
        }
        std::printf("note\n");
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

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
    if (mode == QStringLiteral("debit")) {
        if (argc < 7) return 2;
        return debit_station(file, std::atoll(argv[3]), std::atoll(argv[4]), std::atoi(argv[5]),
                             std::atoll(argv[6]));
    }
    if (argc < 5) return 2;
    const qint64 product = std::atoll(argv[3]);
    const int n = std::atoi(argv[4]);
    const bool credit = mode == QStringLiteral("credit");
    const Settings s{1, QDate(2026, 4, 1), QDate(2027, 3, 31), 7};
    for (int i = 0; i < n; ++i) {
        EntryLine l = qb::testing::station_line(product, QStringLiteral("S%1").arg(i));
        l.vat = QStringLiteral("5");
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
