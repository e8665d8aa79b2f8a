// A second program building a statement beside the test's own:
//   statement_station COMPANY PROGRAM_DIR DATE GO_FILE
// builds the balance sheet as on DATE (dd/mm/yy), says "BUILT", waits until
// GO_FILE exists, then prints its statement and writes the printed text.
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QString>
#include <chrono>
#include <cstdio>
#include <thread>

#include "core/report/document.h"
#include "core/report/formula.h"
#include "core/report/report_control.h"
#include "ledgers/statement.h"

int main(int argc, char** argv) {
    if (argc < 5) return 2;
    QCoreApplication app(argc, argv);
    const QString company = QString::fromLocal8Bit(argv[1]);
    const QString program_dir = QString::fromLocal8Bit(argv[2]);
    const QString date = QString::fromLocal8Bit(argv[3]);
    const QString go = QString::fromLocal8Bit(argv[4]);
    qb::report::set_print_date(QDate(2027, 1, 5));
    qb::ledgers::StatementRun run;
    const auto built = qb::ledgers::build_balance_sheet(
        date, QDate(2027, 3, 31), qb::ledgers::StatementKind::BalanceSheet, company, &run);
    if (!built.ok) {
        std::fprintf(stderr, "%s\n", built.message.text.toLocal8Bit().constData());
        return 1;
    }
    std::printf("BUILT\n");
    std::fflush(stdout);
    for (int i = 0; i < 600 && !QFileInfo::exists(go); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    qb::report::ReportControl crpt;
    if (!qb::ledgers::prepare_statement_print(run, company, program_dir, crpt).ok) return 1;
    QString error;
    const auto doc = qb::report::render(crpt, &error);
    if (!doc) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%s", qb::report::to_text(*doc).toUtf8().constData());
    return 0;
}
