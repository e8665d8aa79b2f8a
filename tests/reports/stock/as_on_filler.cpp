// A second program filling stock as on a day beside the test's own:
//   as_on_filler COMPANY PROGRAM_DIR DAY GO_FILE
// fills its scratch table as on DAY (yyyy-MM-dd), says "FILLED", waits until
// GO_FILE exists, then reads its own scratch rows back and says
// "ROWS <lots> <stock>" (the units in less the units out of every row).
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QString>
#include <chrono>
#include <cstdio>
#include <thread>

#include "core/db/database.h"
#include "reports/stock/stock_as_on.h"

int main(int argc, char** argv) {
    if (argc < 5) return 2;
    QCoreApplication app(argc, argv);
    const QString company = QString::fromLocal8Bit(argv[1]);
    const QString program_dir = QString::fromLocal8Bit(argv[2]);
    const QDate day = QDate::fromString(QString::fromLocal8Bit(argv[3]), Qt::ISODate);
    const QString go = QString::fromLocal8Bit(argv[4]);
    const auto filled = qb::stock_reports::fill_stock_as_on(company, program_dir, day);
    if (!filled.outcome.ok) {
        std::fprintf(stderr, "%s\n", filled.outcome.message.text.toLocal8Bit().constData());
        return 1;
    }
    std::printf("FILLED\n");
    std::fflush(stdout);
    for (int i = 0; i < 600 && !QFileInfo::exists(go); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    try {
        auto db = qb::db::Database::open(filled.scratch, qb::db::OpenMode::SharedReadOnly);
        const auto rows = db->query(QStringLiteral(
            "SELECT COUNT(*) AS lots, TOTAL(t_sqty + t_fqty - b_sqty - b_fqty) AS stock "
            "FROM stk_rpt"));
        std::printf("ROWS %lld %g\n",
                    static_cast<long long>(rows.at(0).integer(QStringLiteral("lots"))),
                    rows.at(0).real(QStringLiteral("stock")));
    } catch (const qb::db::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
