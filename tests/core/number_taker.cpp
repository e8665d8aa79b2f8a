// A station taking numbers from the shared voucher sequence, for the
// numbering tests: each round is one exclusive open, one number, one row.
//   number_taker FILE voucher|batch ROUNDS
// "voucher" stores the number as a PR voucher's daybok.vno, "batch" as a stock
// batch's inventory.prno. Prints DONE at the end.
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "core/db/database.h"
#include "core/db/numbering.h"

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const bool voucher = QString::fromLocal8Bit(argv[2]) == QStringLiteral("voucher");
    const int rounds = std::atoi(argv[3]);
    using namespace qb::db;
    try {
        for (int i = 0; i < rounds; ++i) {
            auto db = open_with_retry(file, OpenMode::Exclusive);
            Transaction txn(*db);
            const qint64 n = next_shared_vno(*db);
            if (voucher)
                db->exec(
                    QStringLiteral("INSERT INTO daybok (vouctype, vno, amount, recact, payact) "
                                   "VALUES ('PR', ?, 10000, 12, 1)"),
                    {n});
            else
                db->exec(QStringLiteral("INSERT INTO inventory (mcode, prno) VALUES (1, ?)"), {n});
            txn.commit();
            db->close();
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("DONE\n");
    return 0;
}
