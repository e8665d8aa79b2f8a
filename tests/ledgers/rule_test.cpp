// The balance rule as the ledgers use it: an account's opening, lines and
// closing of a period, the grid, the printed lines, and the trial balance,
// which must agree with every ledger.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>
#include <map>

#include "core/db/database.h"
#include "core/module1.h"
#include "core/program_dir.h"
#include "core/report/document.h"
#include "core/report/report_control.h"
#include "ledgers/ledger.h"
#include "ledgers/ledger_store.h"
#include "support/books.h"
#include "support/shop.h"
#include "vouchers/journal_store.h"

namespace qb::testing {
// tests/core/report/report_fixture.cpp: compares with golden/<name>, or writes it
// under QB_UPDATE_GOLDEN=1.
void expect_golden(const QString& name, const QString& actual);
}  // namespace qb::testing

namespace qb::ledgers {
namespace {

using testing::Shop;
using vouchers::journal::BalanceLimit;

// Under QB_LEDGER_PDF_DIR a print is also written there as a PDF, to be looked at.
void keep_pdf(const report::Document& d) {
    // With the variable unset nothing is written. The file is named after the layout, so a later
    // print of the same layout takes the same path.
    if (const QByteArray out = qgetenv("QB_LEDGER_PDF_DIR"); !out.isEmpty())
        report::write_pdf(d,
                          QStringLiteral("%1/%2.pdf").arg(QString::fromLocal8Bit(out), d.layout));
}

// Dereferences the parse result unchecked, so callers must pass a well-formed amount.
Currency money(const char* s) { return *Currency::parse(QString::fromLatin1(s)); }

// Adds one journal row: rec is the debit side and pay the credit side. Rows sharing type, number
// and date form one voucher, so a voucher with several lines is posted by repeated calls. The date
// is text so that a time can be appended, and open stores -1 in modify instead of 0.
void post(db::Database& db, const char* type, qint64 vno, const QString& date, const char* amount,
          qint64 rec, qint64 pay, const char* billno = "-", bool open = false) {
    db.exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact, "
                           "billno, modify) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(type), vno, date, QVariant::fromValue(money(amount)), rec, pay,
             QString::fromLatin1(billno), open ? -1 : 0});
}

// Account A (opening 100.00 debit) with one row before the period, rows on
// both ends of April (one with a time on the 30th), a voucher on both sides,
// a row on both sides of A, a stored -50, an open voucher and a row after.
struct Books {
    Shop shop;
    qint64 a = 0, b = 0, c = 0, idle = 0;
    Books() {
        a = shop.add_account(QStringLiteral("Alpha"), 24);
        b = shop.add_account(QStringLiteral("Beta"), 24);
        c = shop.add_account(QStringLiteral("Gamma"), 24);
        idle = shop.add_account(QStringLiteral("Idle"), 24);
        auto db = shop.open();
        // Opening balances are signed with debit positive: Alpha starts 100.00 in debit, Idle
        // 20.00 in credit.
        db->exec(QStringLiteral("UPDATE ledger_acts SET opbal = ? WHERE code = ?"),
                 {QVariant::fromValue(money("100")), a});
        db->exec(QStringLiteral("UPDATE ledger_acts SET opbal = ? WHERE code = ?"),
                 {QVariant::fromValue(money("-20")), idle});
        // The day before the period, so it raises Alpha's April opening from 100 to 140 and
        // appears in no April line.
        post(*db, "JV", 1, QStringLiteral("2026-03-31"), "40", a, b);
        post(*db, "RV", 2, QStringLiteral("2026-04-01"), "30", b, a, "r2");
        // These two rows make one voucher with Alpha on opposite sides: 20 - 5 = 15 by voucher,
        // but two separate lines by row.
        post(*db, "JV", 3, QStringLiteral("2026-04-10"), "20", a, c, "x1", true);
        post(*db, "JV", 3, QStringLiteral("2026-04-10"), "5", c, a, "x2", true);
        // Debits and credits Alpha alike, so the balance stays put, yet the voucher must still be
        // listed.
        post(*db, "JV", 4, QStringLiteral("2026-04-12"), "7", a, a);
        // A negative amount works in reverse: Alpha, on the debit side, falls by 50 and Gamma
        // rises by 50.
        post(*db, "CN", 5, QStringLiteral("2026-04-15"), "-50", a, c);
        // The time puts this row after midnight of the last day; comparing it with the bare To
        // date could drop it from April.
        post(*db, "PV", 6, QStringLiteral("2026-04-30 10:15:00"), "12", c, a);
        post(*db, "JV", 7, QStringLiteral("2026-05-01"), "9", a, b);
    }
};

TEST(LedgerRule, OpeningLinesAndClosingOfAPeriod) {
    Books books;
    auto db = books.shop.open();
    struct Case {
        const char* what;
        qint64 code;
        QDate from, to;
        const char* opening;
        std::vector<std::pair<const char*, const char*>> lines;  // type, eff_amt
        const char* closing;
    };
    const QDate apr1(2026, 4, 1), apr30(2026, 4, 30);
    // Alpha's April: 100 + 40 = 140 at the opening, then -30 + 15 + 0 - 50 - 12 = -77, closing at
    // 63. With the dates swapped, the opening takes the rows before 30 April: 140 - 30 + 15 + 0 -
    // 50 = 75. The row on the 30th itself stays out.
    const std::vector<Case> cases = {
        {"April of A: a row on From is a line, a time on To belongs, one line per voucher",
         books.a,
         apr1,
         apr30,
         "140",
         {{"RV", "-30"}, {"JV", "15"}, {"JV", "0"}, {"CN", "-50"}, {"PV", "-12"}},
         "63"},
        {"no rows: the opening is opbal", books.idle, apr1, apr30, "-20", {}, "-20"},
        {"From after To: no lines, closing = opening", books.a, apr30, apr1, "75", {}, "75"},
        {"the other side of the voucher",
         books.c,
         apr1,
         apr30,
         "0",
         {{"JV", "-15"}, {"CN", "50"}, {"PV", "12"}},
         "47"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Ledger l = read_ledger(*db, k.code, k.from, k.to);
        EXPECT_EQ(l.opening, money(k.opening));
        // Stops the test on a mismatch, since the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(l.lines.size(), k.lines.size());
        for (size_t i = 0; i < k.lines.size(); ++i) {
            EXPECT_EQ(l.lines[i].fvtype, QString::fromLatin1(k.lines[i].first));
            EXPECT_EQ(l.lines[i].eff_amt, money(k.lines[i].second));
        }
        EXPECT_EQ(l.closing(), money(k.closing));
        // A reversed period is left out because the two figures differ there: Alpha's balance up
        // to 1 April is 140 - 30 = 110, while the ledger closes at its opening of 75.
        if (k.from <= k.to) {
            // The journal's own balance function reaches the closing by a second route, so the
            // ledger cannot drift from the figure that vouchers use.
            EXPECT_EQ(l.closing(), *vouchers::journal::account_balance(
                                       *db, k.code, BalanceLimit::on_or_before(k.to)));
        }
    }
    // The first row in entry order gives the voucher's bill number.
    const Ledger l = read_ledger(*db, books.a, apr1, apr30);
    // Index 1 is voucher JV 3, whose rows were posted as x1 and then x2.
    EXPECT_EQ(l.lines[1].fbillno, QStringLiteral("x1"));
    // By row: the voucher on both sides of A is two lines, the row on both
    // sides one line with the amount in both columns.
    const auto rows = store::lines_by_row(*db, books.a, apr1, apr30);
    ASSERT_EQ(rows.size(), 6u);
    // amount2 carries the debit side and amount1 the credit side: Alpha receives the 20 and gives
    // the 5.
    EXPECT_EQ(rows[1].amount2, money("20"));
    EXPECT_EQ(rows[2].amount1, money("5"));
    EXPECT_EQ(rows[3].amount1, money("7"));
    EXPECT_EQ(rows[3].amount2, money("7"));
}

TEST(LedgerRule, LinesByVoucherFollowTheStoredDateThenTypeThenNumber) {
    Books books;
    const qint64 d = books.shop.add_account(QStringLiteral("Delta"), 24);
    auto db = books.shop.open();
    // The rows go in out of order on purpose, the earliest date last, so the expected order can
    // come only from sorting.
    post(*db, "RV", 10, QStringLiteral("2026-06-02"), "4", d, books.b, "rv10");
    post(*db, "RV", 9, QStringLiteral("2026-06-02"), "3", books.b, d, "rv9");
    // The three rows of CN 11 net to one line for Delta: -6 + 1 + 0 = -5, the last row having
    // Delta on both sides.
    post(*db, "CN", 11, QStringLiteral("2026-06-02"), "6", books.c, d, "cn11a");
    post(*db, "CN", 11, QStringLiteral("2026-06-02"), "1", d, books.c, "cn11b");
    post(*db, "CN", 11, QStringLiteral("2026-06-02"), "2", d, d, "cn11c");
    // Same type, number and day as the first row, but a different stored date because of the time,
    // so the two are not added into one line of 9.00.
    post(*db, "RV", 10, QStringLiteral("2026-06-02 09:30:00"), "5", d, books.b, "later");
    post(*db, "JV", 2, QStringLiteral("2026-06-01"), "8", books.b, d, "jv2");
    // Queries the table anew on each call, so the second comparison sees the amount changed by the
    // UPDATE.
    const auto lines_text = [&] {
        QStringList out;
        for (const VoucherLine& l :
             store::lines_by_voucher(*db, d, QDate(2026, 6, 1), QDate(2026, 6, 2)))
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(l.fdate.toString(Qt::ISODate), l.fvtype)
                       .arg(l.fvno)
                       .arg(l.eff_amt.to_text2(), l.fbillno);
        return out.join(u'\n');
    };
    // Within a day by type then number (9 before 10); a time makes its own
    // line after the day's; the bill number is the voucher's first row's.
    const QString expected = QStringLiteral(
        "2026-06-01 JV 2 -8.00 jv2\n"
        "2026-06-02 CN 11 -5.00 cn11a\n"
        "2026-06-02 RV 9 -3.00 rv9\n"
        "2026-06-02 RV 10 4.00 rv10\n"
        "2026-06-02 RV 10 5.00 later");
    EXPECT_EQ(lines_text(), expected);
    // An older row keeping its amount in units as a real number counts as that amount.
    db->exec(QStringLiteral("UPDATE daybok SET amount = 4.5 WHERE billno = 'rv10'"));
    EXPECT_EQ(lines_text(),
              QString(expected).replace(QStringLiteral("4.00 rv10"), QStringLiteral("4.50 rv10")));
}

TEST(LedgerRule, SignedAmountsShowInTheirColumnsAndTheClosingText) {
    struct Case {
        const char* x;
        bool debit;
        const char* shown;
        const char* closing;
    };
    // Zero counts as debit, both in the split and in the text. A credit is shown without its sign:
    // -7.25 becomes 7.25 under CR.
    const Case cases[] = {{"12.5", true, "12.5", "CB: DR 12.50"},
                          {"0", false, "0", "CB: DR 0.00"},
                          {"-7.25", false, "7.25", "CB: CR 7.25"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        const Split s = split_debit_credit(money(k.x));
        EXPECT_EQ(s.debit.has_value(), k.debit);
        // The side not asked for may be empty, so only the expected one is dereferenced.
        EXPECT_EQ(k.debit ? *s.debit : *s.credit, money(k.shown));
        EXPECT_EQ(closing_balance_text(money(k.x)), QString::fromLatin1(k.closing));
    }
}

TEST(LedgerView, TheGridShowsTheOpeningLineTheLinesAndASignedRunningTotal) {
    Books books;
    auto db = books.shop.open();
    {
        auto w = books.shop.open();
        // Large enough to push Alpha into credit: the running total goes from 75 to -425, which
        // shows that the column keeps its sign.
        post(*w, "JV", 8, QStringLiteral("2026-04-20"), "500", books.c, books.a, "big");
    }
    LedgerModel m;
    m.set_ledger(read_ledger(*db, books.a, QDate(2026, 4, 1), QDate(2026, 4, 30)));
    // Debit, credit and running total are the third to fifth columns: 140 - 30 = 110, then + 15 =
    // 125. A voucher that nets to zero shows 0.00 under credit here, whereas split_debit_credit
    // puts zero under debit.
    EXPECT_EQ(m.as_text(), QStringLiteral("Op Bal |  | 140.00 |  |  |  |  | \n"
                                          "01/04/26 | RV |  | 30.00 | 110.00 | r2 |  | 2\n"
                                          "10/04/26 | JV | 15.00 |  | 125.00 | x1 |  | 3\n"
                                          "12/04/26 | JV |  | 0.00 | 125.00 | - |  | 4\n"
                                          "15/04/26 | CN |  | 50.00 | 75.00 | - |  | 5\n"
                                          "20/04/26 | JV |  | 500.00 | -425.00 | big |  | 8\n"
                                          "30/04/26 | PV |  | 12.00 | -437.00 | - |  | 6"));
    // Row 0 is the opening line, so April starts at row 1. The March row is only part of the
    // opening, which leaves that month without a row and gives -1.
    EXPECT_EQ(m.first_row_in_month(4), 1);
    EXPECT_EQ(m.first_row_in_month(3), -1);
}

TEST(LedgerView, ThePrintReadsTheGridsLinesFromItsPrivateScratchFile) {
    Books books;
    books.shop.copy_layouts();
    // This setting outlives the test's own shop, so the printing tests each point it at their own
    // directory before preparing anything.
    module1().program_dir = books.shop.dir.path();
    report::ReportControl crpt;
    // Declared before the destination, whose callback refers to it, so it is still alive when the
    // destination is torn down.
    std::optional<report::Document> printed;
    report::ScopedDestination to([&](const report::Delivery& d, QString*) {
        printed = d.document;
        return true;
    });
    const QDate from(2026, 4, 1), to_day(2026, 4, 30);
    const Outcome o = prepare_ledger_print(books.shop.file(), books.shop.dir.path(), books.a, from,
                                           to_day, report::kToPreview, crpt);
    ASSERT_TRUE(o.ok) << o.message.text.toStdString();
    // Running the report hands the finished document to the callback above; preparing it alone
    // does not fill printed.
    ASSERT_TRUE(crpt.run()) << crpt.last_error().toStdString();
    ASSERT_TRUE(printed);
    const QString text = report::to_text(*printed);
    // The print's lines are the grid's: the same opening, lines and running totals.
    testing::expect_golden(QStringLiteral("ledger_out.txt"), text);
    keep_pdf(*printed);
    // Nothing of the print lands in the company file.
    EXPECT_EQ(books.shop.count(QStringLiteral("SELECT COUNT(*) FROM trial_bal")), 0);
}

// The ledger prints' table is the printing windows' alone: a preview from the
// ledger view leaves their last fill whole for "Use Last Update".
TEST(LedgerView, ThePrintLeavesTheLastLedgerPrintAsItWas) {
    Books books;
    books.shop.copy_layouts();
    module1().program_dir = books.shop.dir.path();
    const QString report_mdb = scratch_db_path(books.shop.dir.path(), ScratchDb::Report);
    // Reads the stored fill as text through a fresh connection, in line order, so that two
    // snapshots can be compared as plain strings.
    const auto last_fill = [&] {
        QStringList out;
        auto db = db::open_with_retry(report_mdb, db::OpenMode::Shared);
        for (const db::Row& r : db->query(QStringLiteral(
                 "SELECT line, vtype, party_act, pgcnt, pgnum, Show FROM led_sum ORDER BY line")))
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(r.integer(QStringLiteral("line")))
                       .arg(r.text(QStringLiteral("vtype")))
                       .arg(r.integer(QStringLiteral("party_act")))
                       .arg(r.integer(QStringLiteral("pgcnt")))
                       .arg(r.integer(QStringLiteral("pgnum")))
                       .arg(r.yes(QStringLiteral("Show")));
        return out.join(u'|');
    };
    {
        LedSumRow op, line;
        op.vtype = QStringLiteral("Op Bal");
        // The same account that the view prints below, so a fill overwritten by the preview could
        // not be told by its account code alone; type, page and line count too.
        op.party_act = line.party_act = books.a;
        op.pgcnt = line.pgcnt = 1;
        op.pgnum = line.pgnum = 7;
        op.show = line.show = true;
        line.line = 1;
        line.vtype = QStringLiteral("RV");
        auto db = db::open_with_retry(report_mdb, db::OpenMode::Shared);
        store::write_led_sum(*db, {op, line});
    }
    const QString before = last_fill();
    // Two empty snapshots would be equal as well, so the comparison means something only if the
    // fill was really stored.
    ASSERT_FALSE(before.isEmpty());
    report::ReportControl crpt;
    std::optional<report::Document> printed;
    report::ScopedDestination to([&](const report::Delivery& d, QString*) {
        printed = d.document;
        return true;
    });
    for (const int destination : {report::kToPreview, report::kToPrinter}) {
        const Outcome o =
            prepare_ledger_print(books.shop.file(), books.shop.dir.path(), books.a,
                                 QDate(2026, 4, 1), QDate(2026, 4, 30), destination, crpt);
        ASSERT_TRUE(o.ok) << o.message.text.toStdString();
        ASSERT_TRUE(crpt.run()) << crpt.last_error().toStdString();
        ASSERT_TRUE(printed);
        // the view's own lines are printed, not the last ledger print's
        EXPECT_TRUE(report::to_text(*printed).contains(QStringLiteral("Op Bal")));
        // Checked after each destination, so a failure shows up in the pass that changed the
        // table.
        EXPECT_EQ(last_fill(), before);
    }
}

// The trial balance of the same books: a row on From and a time on To belong
// to the period, a row after To to neither figure; From after To leaves no
// movements and the balance before From.
TEST(TrialBalance, SumsEachAccountBeforeAndWithinItsPeriod) {
    Books books;
    auto db = books.shop.open();
    const QDate apr1(2026, 4, 1), apr30(2026, 4, 30);
    struct Case {
        const char* what;
        qint64 code;
        QDate from, to;
        const char *op_bal, *debit, *credit;
    };
    // Gamma in April: debit 5 + 12 = 17 and credit 20 - 50 = -30. The negative amount lessens the
    // side it was posted on and does not cross over. The closing 0 + 17 + 30 = 47 is the one its
    // ledger gives.
    const Case cases[] = {
        {"April of A", books.a, apr1, apr30, "140", "-23", "54"},
        {"April of C", books.c, apr1, apr30, "0", "17", "-30"},
        {"no rows: the opening balance", books.idle, apr1, apr30, "-20", "0", "0"},
        {"From after To", books.a, apr30, apr1, "75", "0", "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto rows = trial_rows(*db, k.from, k.to);
        ASSERT_TRUE(rows);
        // Accounts are looked up by code, so the order of the rows does not matter, but Idle must
        // have a row although nothing was posted to it.
        const auto row = std::find_if(rows->begin(), rows->end(),
                                      [&](const TrialRow& r) { return r.code == k.code; });
        ASSERT_NE(row, rows->end());
        EXPECT_EQ(row->op_bal, money(k.op_bal));
        EXPECT_EQ(row->debit, money(k.debit));
        EXPECT_EQ(row->credit, money(k.credit));
    }
}

// A seeded mix of journal rows of every kind over two years; the figures
// written here, row by row, must match the rule and the trial balance.
TEST(TrialBalance, AgreesWithEveryLedgerAndBalances) {
    Shop shop;
    std::vector<qint64> accts;
    for (int i = 0; i < 6; ++i) accts.push_back(shop.add_account(QStringLiteral("A%1").arg(i), 24));
    // A fixed seed makes every run post the same rows, so a failure can be repeated. Adding or
    // moving a draw changes the rows that follow it.
    QRandomGenerator rng(33);
    std::map<qint64, qint64> opbal;
    {
        auto db = shop.open();
        for (qint64 a : accts) {
            // Gives -10000 to 9999 in Currency's smallest units, so opening balances fall on both
            // sides of zero.
            opbal[a] = static_cast<qint64>(rng.bounded(20000)) - 10000;
            db->exec(QStringLiteral("UPDATE ledger_acts SET opbal = ? WHERE code = ?"),
                     {QVariant::fromValue(Currency::from_units(opbal[a])), a});
        }
        db::Transaction tx(*db);
        const char* types[] = {"RV", "PV", "JV", "CN", "DN", "SR", "PR", "CE"};
        for (int v = 1; v <= 300; ++v) {
            // Both sides may draw the same account, which mixes in rows that change no balance.
            const qint64 rec = accts[rng.bounded(6)], pay = accts[rng.bounded(6)];
            // Days run from 1 January 2025 to 1 December 2026, so rows can fall before, within and
            // after the period tested below.
            const QString day = QDate(2025, 1, 1).addDays(rng.bounded(700)).toString(Qt::ISODate);
            const QByteArray amt = QByteArray::number(rng.bounded(1, 5000)) + ".25";
            post(*db, types[v % 8], v, day, amt.constData(), rec, pay);
        }
        // The commit has to come before this scope closes its connection, because the checks read
        // through a new one.
        tx.commit();
    }
    const QDate from(2025, 6, 1), to(2026, 3, 31);
    auto db = shop.open();
    const auto rows = trial_rows(*db, from, to);
    ASSERT_TRUE(rows);
    // Sums written here from the rows themselves.
    std::map<qint64, Currency> debit, credit;
    // These rows were posted without a time, so the plain upper bound still takes in the whole
    // last day.
    for (const db::Row& j :
         db->query(QStringLiteral("SELECT recact, payact, amount FROM daybok WHERE Date >= ? AND "
                                  "Date <= ?"),
                   {from, to})) {
        // A missing key starts as a zero amount, so accounts without movements also compare
        // correctly further down.
        debit[j.integer(QStringLiteral("recact"))] =
            debit[j.integer(QStringLiteral("recact"))] + j.currency(QStringLiteral("amount"));
        credit[j.integer(QStringLiteral("payact"))] =
            credit[j.integer(QStringLiteral("payact"))] + j.currency(QStringLiteral("amount"));
    }
    Currency total_debit, total_credit, total_open, total_close, total_opbal;
    for (const store::Account& a : store::accounts(*db)) total_opbal = total_opbal + a.opbal;
    for (const TrialRow& r : *rows) {
        const Ledger l = read_ledger(*db, r.code, from, to);
        SCOPED_TRACE(r.code);
        EXPECT_EQ(l.opening, r.op_bal);
        Currency moved;
        for (const auto& line : l.lines) moved = moved + line.eff_amt;
        // The ledger nets both sides per voucher while the trial balance keeps them apart; only
        // the difference of the two sides can be compared.
        EXPECT_EQ(moved, r.debit - r.credit);
        EXPECT_EQ(l.closing(), r.op_bal + r.debit - r.credit);
        EXPECT_EQ(l.closing(),
                  *vouchers::journal::account_balance(*db, r.code, BalanceLimit::on_or_before(to)));
        // Compares the sides one by one, since an error of equal size in both would cancel out in
        // the net figures above.
        EXPECT_EQ(debit[r.code], r.debit);
        EXPECT_EQ(credit[r.code], r.credit);
        total_debit = total_debit + r.debit;
        total_credit = total_credit + r.credit;
        total_open = total_open + r.op_bal;
        total_close = total_close + r.op_bal + r.debit - r.credit;
    }
    // Each journal row adds its amount once to a debit and once to a credit, so the totals match
    // whatever was drawn.
    EXPECT_EQ(total_debit, total_credit);
    // Rows before From cancel out across the accounts in the same way: 40 from one to another is
    // +40 and -40. The openings therefore still add up to the stored opening balances, and so do
    // the closings.
    EXPECT_EQ(total_open, total_opbal);
    EXPECT_EQ(total_close, total_opbal);
    // The lambda leaves out the date limit, so this last check also takes in the rows after the
    // period.
    EXPECT_TRUE(testing::balances_agree(*db, [](db::Database& d, qint64 code) {
        return vouchers::journal::account_balance(d, code);
    }));
}

TEST(TrialBalance, ChecksItsInputsAndSelectsByCriterionAndOwnGroup) {
    struct Case {
        TrialCriterion c;
        qint64 group;
        const char* selection;
    };
    // Group 0 adds no condition, and neither does All, so together they select without a filter.
    // Closings are debit positive, which makes a credit closing "<0". When both conditions apply
    // they are joined with "and".
    const Case cases[] = {
        {TrialCriterion::All, 0, ""},
        {TrialCriterion::All, 24, "{trial_bal.type}=24"},
        {TrialCriterion::NonZeroClosing, 0,
         "({trial_bal.op_bal}+{trial_bal.debit}-{trial_bal.credit}<>0)"},
        {TrialCriterion::CreditClosing, 7,
         "({trial_bal.op_bal}+{trial_bal.debit}-{trial_bal.credit}<0) and {trial_bal.type}=7"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(trial_selection(k.c, k.group), QString::fromLatin1(k.selection));

    Shop shop;
    report::ReportControl crpt;
    TrialRequest r;
    // A new request has no group chosen. The group is checked first, then From, then To, so each
    // step below mends one field to reach the next.
    EXPECT_EQ(fill_trial_bal(r, shop.file(), shop.dir.path(), crpt).focus, TrialField::Group);
    r.group = Choice{QStringLiteral("   All "), 0};
    // Well formed but not a real day, so checking the shape of the text would not be enough.
    r.from_text = QStringLiteral("31/02/26");
    EXPECT_EQ(fill_trial_bal(r, shop.file(), shop.dir.path(), crpt).focus, TrialField::From);
    r.from_text = QStringLiteral("01/04/26");
    // The date mask left unfilled counts as invalid, not as an open-ended period.
    r.to_text = QStringLiteral("__/__/__");
    const TrialOutcome bad = fill_trial_bal(r, shop.file(), shop.dir.path(), crpt);
    EXPECT_EQ(bad.focus, TrialField::To);
    EXPECT_EQ(bad.message.text, QStringLiteral("INVALID DATA"));
}

TEST(TrialBalance, PrintsEveryAccountsFiguresWithColumnTotals) {
    Books books;
    books.shop.copy_layouts();
    module1().program_dir = books.shop.dir.path();
    std::optional<report::Document> printed;
    report::ScopedDestination dest([&](const report::Delivery& d, QString*) {
        printed = d.document;
        return true;
    });
    // The two displays are compared with separate golden files, so their printed texts may differ
    // while the figures come from the same books.
    for (TrialDisplay display : {TrialDisplay::Preview, TrialDisplay::Screen}) {
        // A new control for each display, so the heading checked below cannot be left over from
        // the pass before.
        report::ReportControl crpt;
        TrialRequest r;
        r.group = Choice{QStringLiteral("   All "), 0};
        r.from_text = QStringLiteral("01/04/26");
        r.to_text = QStringLiteral("30/04/26");
        r.display = display;
        const TrialOutcome o = fill_trial_bal(r, books.shop.file(), books.shop.dir.path(), crpt);
        ASSERT_TRUE(o.ok) << o.message.text.toStdString();
        EXPECT_EQ(
            crpt.formulas[0],
            QStringLiteral("rpthead='Trial Balance For The Period  01/04/26  -  30/04/26 .'"));
        ASSERT_TRUE(crpt.run()) << crpt.last_error().toStdString();
        const QString text = report::to_text(*printed);
        // Alpha: 140.00 opening, -23.00 debit (20 + 7 - 50), 54.00 credit, 63.00 closing.
        testing::expect_golden(display == TrialDisplay::Preview ? QStringLiteral("trialbal.txt")
                                                                : QStringLiteral("trialbal_v.txt"),
                               text);
        keep_pdf(*printed);
    }
    // The company file's table stays unwritten.
    EXPECT_EQ(books.shop.count(QStringLiteral("SELECT COUNT(*) FROM trial_bal")), 0);
}

}  // namespace
}  // namespace qb::ledgers
