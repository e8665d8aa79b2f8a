// A second station: adds cash-bill lines on one batch, one exclusive open and
// one transaction each, and prints how each ended.
//   bill_adder FILE batch|np BATCH_ID QTY COUNT     (COUNT < 0: until killed)
// Prints "OK" for a line written, "SHORT <units>" for a line refused for stock.
#include <QCoreApplication>
#include <cstdio>

#include "billing/bill_entry.h"
#include "billing/billing_text.h"
#include "core/dates.h"
#include "core/module1.h"
#include "support/station.h"

using namespace qb::billing;

// The exit status tells the caller how the run ended: 2 for a wrong argument count, 3 when no
// inventory row has the id, 1 for a refusal other than short stock, 0 once COUNT lines were tried.
// Short stock does not end the run.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 6) return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const bool np = QString::fromLocal8Bit(argv[2]) == QStringLiteral("np");
    const qint64 id = QString::fromLocal8Bit(argv[3]).toLongLong();
    const QString qty = QString::fromLocal8Bit(argv[4]);
    const int count = QString::fromLocal8Bit(argv[5]).toInt();

    qb::testing::set_up_station(file, 2);

    auto db = qb::db::open_with_retry(file, qb::db::OpenMode::SharedReadOnly);
    const auto row =
        db->query_one(QStringLiteral("SELECT * FROM inventory WHERE counter = ?"), {id});
    // Closed before the loop, so that this process keeps no read connection of its own while
    // add_line works on the same file.
    db.reset();
    if (!row) return 3;
    const qint64 product = row->integer(QStringLiteral("mcode"));

    BillState s(BillKind::Cash);
    s.current_slot = 1;
    s.units_per_pack = 10;
    LineEntry e;
    e.product = product;
    e.product_name = QStringLiteral("P");
    e.expiry = qb::format_expiry(row->date(QStringLiteral("exp_dt")));
    e.rate = QStringLiteral("10");
    e.quantity = qty;
    e.bill_date = QDate(2026, 12, 13);
    e.mrp = QStringLiteral("100");
    e.vat = QStringLiteral("5");
    if (np) {
        e.np_text = row->text(QStringLiteral("batch"));
        e.np_id = id;
    } else {
        BatchRow b;
        b.counter = id;
        b.mcode = product;
        s.batch_rows.push_back(b);
        e.batch_index = 0;
        e.batch_id = id;
        e.batch_text = row->text(QStringLiteral("batch"));
    }
    AddContext c = add_context();
    c.today = QDate(2026, 12, 13);
    // A negative COUNT keeps the condition true. The callback answers yes to whatever add_line
    // asks, so nothing waits for a person.
    for (int i = 0; count < 0 || i < count; ++i) {
        const AddResult r = add_line(s, e, c, [](const qb::msg::Message&) { return true; });
        if (r.outcome.ok) {
            std::printf("OK\n");
        } else if (r.outcome.message.title == text::kTitleNetworkMessage) {
            // The units stand between the first two double spaces of the message: section 1 of "a
            // 12  b" is "12".
            std::printf("SHORT %s\n",
                        qPrintable(r.outcome.message.text.section(QStringLiteral("  "), 1, 1)));
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(r.outcome.message.text));
            return 1;
        }
        // Output to a pipe is buffered; flushing passes a result on at once and keeps it if the
        // process is killed.
        std::fflush(stdout);
    }
    return 0;
}
