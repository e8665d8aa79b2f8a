// A station making a new year with balances: prints the name of each stage it
// reaches and, at the stage named on its command line, waits there to be
// killed.
//
//   year_maker <program_dir> <old company> <new name> <stop stage>
#include <QCoreApplication>
#include <QLocale>
#include <QThread>
#include <cstdio>

#include "year/new_year.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    const QStringList a = app.arguments();
    if (a.size() != 5) return 2;
    qb::year::NewYearRequest r;
    r.program_dir = a[1];
    r.old_company = a[2];
    r.option = qb::year::NewYearOption::WithBalances;
    r.new_name = a[3];
    r.first_day = QStringLiteral("01/04/2027");
    r.last_day = QStringLiteral("31/03/2028");
    const QString stop = a[4];
    qb::year::NewYearProgress progress;
    progress.after_stage = [&](const QString& stage) {
        std::printf("%s\n", qPrintable(stage));
        std::fflush(stdout);
        if (stage == stop) QThread::sleep(60);
    };
    const qb::year::NewYearResult res = qb::year::make_new_year(r, {}, progress);
    return res.made ? 0 : 1;
}
