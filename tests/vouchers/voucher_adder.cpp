// A second station keying receipts: each voucher one line, added and saved,
// one exclusive open and one transaction per operation. Prints the number of
// every voucher it numbered.
//   voucher_adder FILE COUNT [LINES]   (COUNT < 0: until killed)
// With LINES above 1 each voucher gets that many lines, each Add on a new
// voucher date, so every Add re-stamps the rows before it.
#include <QCoreApplication>
#include <cstdio>

#include "core/module1.h"
#include "support/station.h"
#include "vouchers/voucher_entry.h"

using namespace qb::vouchers;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int count = QString::fromLocal8Bit(argv[2]).toInt();
    const int lines = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 1;
    qb::testing::set_up_station(file, 2);
    const VoucherContext c = voucher_context();
    VoucherState s(*voucher_kind(QStringLiteral("rec_couch")));
    for (int i = 0; count < 0 || i < count; ++i) {
        for (int l = 0; l < lines; ++l) {
            VoucherInputs in;
            in.date = QDate(2026, 4, 1).addDays((i + l) % 300).toString(QStringLiteral("dd/MM/yy"));
            in.credit = qb::Choice{QStringLiteral("CASH SALES"), 2};
            in.debit = qb::Choice{QStringLiteral("CASH"), 1};
            in.amount = QString::number(10 + l);
            const Step st = add_line(s, in, c);
            if (!st.outcome.ok) {
                std::fprintf(stderr, "%s\n", qPrintable(st.outcome.message.text));
                return 1;
            }
        }
        const qint64 vno = s.current_vno;
        if (!save_voucher(s, c).outcome.ok) return 1;
        std::printf("%lld\n", static_cast<long long>(vno));
        std::fflush(stdout);
    }
    return 0;
}
