// A second station keying stock: adds N first lines of new purchase documents
// (each takes a serial and a bar code), as fast as the lock allows.
//   stock_adder FILE PRODUCT N
#include <QCoreApplication>
#include <QString>
#include <cstdio>

#include "purchases/stock_entry.h"
#include "support/station_line.h"

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const qint64 product = std::atoll(argv[2]);
    const int n = std::atoi(argv[3]);
    using namespace qb::purchases;
    const EntryLine l = qb::testing::station_line(product, QStringLiteral("S2"));
    const Settings s{1, QDate(2026, 4, 1), QDate(2027, 3, 31), 7};
    for (int i = 0; i < n; ++i) {
        const AddResult r = add_line(file, Window::Purchase, Document{}, l, s, 0);
        if (!r.outcome.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(r.outcome.message.text));
            return 1;
        }
    }
    return 0;
}
