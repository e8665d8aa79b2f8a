// A station that keys and saves bills: each bill two lines of one unit from
// one batch, then SAVE, and prints the number it got.
//   bill_saver FILE cash|counter|credit|kits BATCH_ID ACCOUNT USER COUNT   (COUNT < 0: until
//   killed)
// Prints "SAVED <number>" for each bill saved.
#include <QCoreApplication>
#include <cstdio>

#include "billing/bill_document.h"
#include "billing/bill_entry.h"
#include "core/dates.h"
#include "core/module1.h"
#include "support/station.h"

using namespace qb::billing;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Exit codes tell the caller what stopped the run: 2 for a wrong argument count, 3 for an
    // unknown batch, 1 for a refused ADD or SAVE, 0 once COUNT bills are saved.
    if (argc != 7) return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString kind_name = QString::fromLocal8Bit(argv[2]);
    const qint64 id = QString::fromLocal8Bit(argv[3]).toLongLong();
    const qint64 account = QString::fromLocal8Bit(argv[4]).toLongLong();
    const qint64 user = QString::fromLocal8Bit(argv[5]).toLongLong();
    // Text that is not a number gives 0, so the loop below makes no pass and the run ends with 0
    // and nothing saved.
    const int count = QString::fromLocal8Bit(argv[6]).toInt();
    // Cash is also the fallback: a kind name that matches none of the three below saves cash
    // bills.
    BillKind kind = BillKind::Cash;
    if (kind_name == QStringLiteral("counter")) kind = BillKind::Counter;
    if (kind_name == QStringLiteral("credit")) kind = BillKind::Credit;
    if (kind_name == QStringLiteral("kits")) kind = BillKind::Kits;

    qb::testing::set_up_station(file, user);

    auto db = qb::db::open_with_retry(file, qb::db::OpenMode::SharedReadOnly);
    const auto row =
        db->query_one(QStringLiteral("SELECT * FROM inventory WHERE counter = ?"), {id});
    // The lookup connection is dropped before the saving starts; the row is still read afterwards,
    // so it must hold its values by itself.
    db.reset();
    if (!row) return 3;

    LineEntry e;
    e.product = row->integer(QStringLiteral("mcode"));
    e.product_name = QStringLiteral("P");
    // Index 0 points at the single row put in batch_rows for each bill.
    e.batch_index = 0;
    e.batch_id = id;
    e.batch_text = row->text(QStringLiteral("batch"));
    e.expiry = qb::format_expiry(row->date(QStringLiteral("exp_dt")));
    e.rate = QStringLiteral("10");
    e.quantity = QStringLiteral("1");
    e.bill_date = QDate(2026, 12, 13);
    e.mrp = QStringLiteral("100");
    e.vat = QStringLiteral("5");
    AddContext ac = add_context();
    ac.today = e.bill_date;
    const Ask yes = [](const qb::msg::Message&) { return true; };
    BatchRow b;
    b.counter = id;
    b.mcode = *e.product;
    for (int i = 0; count < 0 || i < count; ++i) {
        // A new state for each bill keeps the lines of the previous one out.
        BillState s(kind);
        s.current_slot = 1;
        s.units_per_pack = 10;
        s.batch_rows = {b};
        for (int l = 0; l < 2; ++l) {
            const AddResult r = add_line(s, e, ac, yes);
            if (!r.outcome.ok) {
                std::fprintf(stderr, "ADD %s\n", qPrintable(r.outcome.message.text));
                return 1;
            }
        }
        BillHeader h;
        h.date = e.bill_date;
        h.customer = QStringLiteral("Station %1").arg(user);
        h.account = account;
        h.account_name = QStringLiteral("Customer");
        const SaveResult r = save_bill(s, h, document_context(kind), yes);
        if (!r.saved) {
            std::fprintf(stderr, "SAVE %s\n", qPrintable(r.outcome.message.text));
            return 1;
        }
        std::printf("SAVED %lld\n", static_cast<long long>(r.bill_no));
        // Piped output is buffered, so without the flush a killed station could lose the numbers
        // of bills it had already saved.
        std::fflush(stdout);
    }
    return 0;
}
