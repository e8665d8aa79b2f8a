// A station running the three-store event of the event tests.
//   event_runner FILE STATION ROUNDS
// Prints DONE at the end.
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "event_steps.h"

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString station = QString::fromLocal8Bit(argv[2]);
    const int rounds = std::atoi(argv[3]);
    for (int i = 1; i <= rounds; ++i) {
        const qb::Outcome o = qb::testing::event_steps::record(file, station, i);
        if (!o.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(o.message.text));
            return 1;
        }
    }
    std::printf("DONE\n");
    return 0;
}
