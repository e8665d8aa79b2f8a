// A second station: adds ledger accounts to a data file, one exclusive open
// each, and prints the codes it was given.
//   ledger_adder FILE PREFIX COUNT
#include <QCoreApplication>
#include <cstdio>

#include "masters/ledger_accounts.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const int count = QString::fromLocal8Bit(argv[3]).toInt();
    for (int i = 0; i < count; ++i) {
        qb::masters::AccountEntry e;
        e.name = prefix + QString::number(i);
        e.group_code = 30;
        const auto out = qb::masters::add_account(file, e);
        if (!out.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(out.message.text));
            return 1;
        }
        std::printf("%lld\n", static_cast<long long>(out.code));
    }
    return 0;
}
