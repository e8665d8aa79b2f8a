// A second station for the duplicate tests: adds the same names another
// station adds at the same moment, and says what became of each.
//   people_station FILE customer|employee COUNT
// prints "ADDED <i>" or "REFUSED <i>" per name "Person <i>".
#include <QDate>
#include <cstdio>
#include <cstdlib>

#include "masters/customers.h"
#include "masters/staff.h"

using namespace qb::masters::people;

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const bool customers = QString::fromLocal8Bit(argv[2]) == QStringLiteral("customer");
    const int n = std::atoi(argv[3]);
    for (int i = 1; i <= n; ++i) {
        const QString name = QStringLiteral("Person %1").arg(i);
        Outcome o;
        if (customers) {
            Customer c;
            c.name = name;
            c.type = QStringLiteral("RETAIL");
            c.dt2 = QDate(2024, 5, 1);
            o = add_customer(file, c);
        } else {
            Employee e;
            e.name = name;
            e.salary = QStringLiteral("1000");
            e.jdate = QDate(2024, 5, 1);
            o = add_employee(file, e);
        }
        if (!o.ok && o.message.title != QStringLiteral("Quorbel : DUPLICATE DATA")) {
            std::fprintf(stderr, "%s\n", qPrintable(o.message.text));
            return 1;
        }
        std::printf("%s %d\n", o.ok ? "ADDED" : "REFUSED", i);
        std::fflush(stdout);
    }
    return 0;
}
