// Two stations adding the same names at the same moment: each name is stored
// once, because the duplicate test and the insert run under one exclusive open.
#include <gtest/gtest.h>

#include <QProcess>

#include "support/shop.h"

using qb::testing::helper_path;

namespace {

// Tally of what one helper process reported, counted from the lines it printed.
struct Result {
    int added = 0;
    int refused = 0;
};

// Waits for the process to exit before reading, so the whole output is there to count. The checks
// are EXPECT because ASSERT cannot be used in a function that returns a value, so a failed run
// still yields a tally.
Result finish(QProcess& p) {
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    Result r;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        if (line.startsWith("ADDED")) ++r.added;
        if (line.startsWith("REFUSED")) ++r.refused;
    }
    return r;
}

}  // namespace

TEST(StationsTest, TwoStationsAddingTheSameNamesStoreEachNameOnce) {
    constexpr int kNames = 40;
    struct Case {
        const char* kind;
        const char* table;
    };
    for (const Case& c : {Case{"customer", "customers"}, Case{"employee", "employee"}}) {
        qb::testing::Shop shop;
        const QStringList args{shop.file(), QString::fromLatin1(c.kind), QString::number(kNames)};
        QProcess a, b;
        a.start(helper_path(QStringLiteral("people_station")), args);
        b.start(helper_path(QStringLiteral("people_station")), args);
        // Both helpers are launched before either is waited for, so that their runs can overlap.
        ASSERT_TRUE(a.waitForStarted(5000));
        ASSERT_TRUE(b.waitForStarted(5000));
        const Result ra = finish(a);
        const Result rb = finish(b);
        // The expected sums hold whichever station wins a name: with 40 names, 40 ADDED and 40
        // REFUSED over the two outputs.
        EXPECT_EQ(ra.added + rb.added, kNames) << c.kind;
        EXPECT_EQ(ra.refused + rb.refused, kNames) << c.kind;
        const QString table = QString::fromLatin1(c.table);
        EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM ") + table), kNames) << c.kind;
        // The plain count would also be 40 with one name stored twice and another lost; the
        // distinct count rules that out.
        EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(DISTINCT Name) FROM ") + table), kNames);
    }
}
