// Balances as on a date: the balance sheet and the profit-and-loss account
// built from them, Explore and Hide, and the print of what the window built.
#include "ledgers/statement.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <map>

#include "core/messages.h"
#include "core/module1.h"
#include "core/report/document.h"
#include "core/report/formula.h"
#include "core/report/report_control.h"
#include "ledgers/balances_store.h"
#include "ledgers/ledger.h"
#include "support/books.h"
#include "support/shop.h"
#include "vouchers/journal_store.h"

namespace qb::testing {
void expect_golden(const QString& name, const QString& actual);
}  // namespace qb::testing

namespace qb::ledgers {
namespace {

using testing::Shop;

Currency money(const char* s) { return *Currency::parse(QString::fromLatin1(s)); }

// The grid below its heading row, one line per row, cells joined by "|" (the
// hidden code left out).
QString text_of(const Grid& g) {
    QStringList out;
    for (size_t i = 1; i < g.size(); ++i)
        out << QStringList{g[i].cells[0], g[i].cells[1], g[i].cells[2]}.join(u'|');
    return out.join(u'\n');
}
QString text_of(const std::array<std::array<QString, 2>, 5>& s) {
    QStringList out;
    for (size_t r = 1; r <= 4; ++r) out << s[r][0] + QLatin1Char('|') + s[r][1];
    return out.join(u'\n');
}

// Groups of every kind and accounts on both sides of them, as balances.
struct Placed {
    BalancesAsOn b;
    qint64 next = 1;
    void group(qint64 code, const char* name, const char* type, std::optional<qint64> eff) {
        b.groups.push_back({code, QString::fromLatin1(name), QString::fromLatin1(type), eff});
    }
    void account(const char* name, qint64 group, const char* balance, const char* opbal = "0") {
        b.accounts.push_back({next++, QString::fromLatin1(name), QStringLiteral("Salem"), group,
                              money(opbal), money(balance)});
    }
    Placed() {
        group(1, "Fixed Assets", "Asset", 0);
        group(2, "Bank Accounts", "Asset", 0);
        group(3, "Capital", "Liabilities", 0);
        group(4, "Creditors", "Liabilities", 0);
        group(5, "Purchases", "Expense", -1);
        group(6, "Sales", "Income", -1);
        group(7, "Rent", "Expense", 0);
        group(8, "Interest", "Income", 0);
        group(9, "Odd", "Other", 0);
        group(10, "Stray", "Income", 5);
        account("Machine", 1, "1000", "1000");
        account("Van", 1, "250.50", "250.50");
        account("Idle", 1, "0");
        account("City Bank", 2, "-300", "-300");
        account("Cash Box", 2, "120", "220");
        account("Owner", 3, "-1500", "-1500");
        account("Medi Dist", 4, "-400", "-400");
        account("Pharma Co", 4, "50", "50");
        account("Purchases", 5, "800", "800");
        account("Sales", 6, "-1200", "-1200");
        account("Rent", 7, "100");
        account("Interest", 8, "-30", "-30");
        account("Suspense", 9, "77", "77");
        account("Stray Income", 10, "-11", "-11");
    }
};

TEST(Statements, PlaceEachAccountByItsOwnGroupAndTheSignOfItsBalance) {
    const Placed p;
    const Statement bs = build_statement(StatementKind::BalanceSheet, p.b);
    // A liability in debit stands on the assets side after the asset groups,
    // an overdrawn bank on the liabilities side; a zero balance nowhere.
    EXPECT_EQ(text_of(bs.upper),
              "||\n"
              "Bank Accounts||\nTotals||120.00\n"
              "Fixed Assets||\nTotals||1250.50\n"
              "Creditors||\nTotals||50.00\n"
              "Grand Total||1420.50");
    EXPECT_EQ(text_of(bs.lower),
              "||\n"
              "Capital||\nTotals||1500.00\n"
              "Creditors||\nTotals||400.00\n"
              "Bank Accounts||\nTotals||300.00\n"
              "Grand Total||2200.00");
    // Opening balances sum to -1043.50: the amount on the debit side.
    EXPECT_EQ(text_of(bs.summary),
              "1420.50|2200.00\n"
              "1043.50|Diff Opbal\n"
              "Net Profit|264.00\n"
              "2464.00|2464.00");
    EXPECT_EQ(bs.upper[5].height, 500);  // the Totals closing list 1
    EXPECT_EQ(bs.upper[3].height, 300);

    const Statement pl = build_statement(StatementKind::ProfitAndLoss, p.b);
    EXPECT_EQ(text_of(pl.upper),
              "||\n"
              "Purchases||\nTotals||800.00\nGrand Total||800.00\n"
              "Gross Profit c/o||400.00\n"
              "Rent||\nTotals||100.00\nGrand Total||100.00\n"
              "Net Profit||330.00");
    EXPECT_EQ(text_of(pl.lower),
              "||\n"
              "Sales||\nTotals||1200.00\nGrand Total||1200.00\n"
              "Gross Profi b/f||400.00\n"
              "Interest||\nTotals||30.00\nGrand Total||30.00");
    EXPECT_EQ(text_of(pl.summary), "|\n|\n|\n|");
    // The balance sheet's 264.00 is the profit-and-loss account's 330.00 less
    // the balances in neither statement (77.00 - 11.00).

    // With the accounts (as the print shows them) under their group rows.
    const Statement full = build_statement(StatementKind::BalanceSheet, p.b, true);
    EXPECT_EQ(full.upper[5].cells[0], "Fixed Assets");
    EXPECT_EQ(full.upper[6].cells[1], "Machine SALEM");
    EXPECT_EQ(full.upper[7].cells[1], "Van SALEM");
    EXPECT_EQ(full.upper[7].cells[2], "250.50");
    EXPECT_EQ(full.upper[8].cells[0], "Totals");
}

TEST(Statements, SumTheOpeningBalancesAndStateTheResults) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> accounts;  // group, balance (= opbal)
        const char* summary;
        const char* pl_upper_tail;  // last rows of each profit-and-loss grid
        const char* pl_lower_tail;
    };
    const std::vector<Case> cases = {
        {"opening balances summing to 0, equal sides",
         {{"A", "100"}, {"L", "-100"}},
         "100.00|100.00\n|\n0.00|Net Loss\n100.00|100.00",
         "Grand Total||0.00",
         "Grand Total||0.00\nNet Loss||0.00"},
        {"a net debit of 150.00 in the opening balances",
         {{"A", "150"}},
         "150.00|0.00\nDiff Opbal|150.00\n0.00|Net Loss\n150.00|150.00",
         "Grand Total||0.00",
         "Grand Total||0.00\nNet Loss||0.00"},
        {"a net credit of 150.00",
         {{"L", "-150"}},
         "0.00|150.00\n150.00|Diff Opbal\n0.00|Net Loss\n150.00|150.00",
         "Grand Total||0.00",
         "Grand Total||0.00\nNet Loss||0.00"},
        {"gross profit and net profit",
         {{"GI", "-500"}, {"GE", "200"}, {"NE", "100"}},
         "0.00|0.00\n200.00|Diff Opbal\nNet Profit|200.00\n200.00|200.00",
         "Grand Total||100.00\nNet Profit||200.00",
         "Grand Total||0.00"},
        {"gross loss and net loss",
         {{"GE", "500"}, {"GI", "-200"}, {"NI", "-100"}},
         "0.00|0.00\nDiff Opbal|200.00\n200.00|Net Loss\n200.00|200.00",
         "Grand Total||0.00",
         "Grand Total||100.00\nNet Loss||200.00"},
        {"equal gross totals",
         {{"GE", "300"}, {"GI", "-300"}},
         "0.00|0.00\n|\n0.00|Net Loss\n0.00|0.00",
         "Grand Total||0.00",
         "Grand Total||0.00\nNet Loss||0.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BalancesAsOn b;
        b.groups = {{1, "A", "Asset", 0},    {2, "L", "Liabilities", 0}, {3, "GE", "Expense", -1},
                    {4, "GI", "Income", -1}, {5, "NE", "Expense", 0},    {6, "NI", "Income", 0}};
        qint64 code = 1;
        for (const auto& [group, amount] : k.accounts) {
            qint64 g = 0;
            for (const auto& gr : b.groups)
                if (gr.name == QLatin1String(group)) g = gr.code;
            b.accounts.push_back({code++, QStringLiteral("X"), QStringLiteral("-"), g,
                                  money(amount), money(amount)});
        }
        EXPECT_EQ(text_of(build_statement(StatementKind::BalanceSheet, b).summary), k.summary);
        const Statement pl = build_statement(StatementKind::ProfitAndLoss, b);
        EXPECT_TRUE(text_of(pl.upper).endsWith(QLatin1String(k.pl_upper_tail)))
            << text_of(pl.upper).toStdString();
        EXPECT_TRUE(text_of(pl.lower).endsWith(QLatin1String(k.pl_lower_tail)))
            << text_of(pl.lower).toStdString();
        if (QLatin1String(k.what).startsWith(QLatin1String("gross loss"))) {
            EXPECT_TRUE(text_of(pl.lower).contains(QLatin1String("Gross Loss||300.00")));
            EXPECT_FALSE(text_of(pl.upper).contains(QLatin1String("Gross")));
        }
        if (QLatin1String(k.what).startsWith(QLatin1String("equal gross"))) {
            EXPECT_TRUE(text_of(pl.lower).contains(QLatin1String("Gross Loss||0.00")));
        }
    }
}

TEST(Statements, RoundAGroupsSumAccountByAccountButNotTheSide) {
    BalancesAsOn b;
    b.groups = {{1, "A", "Asset", 0}};
    for (int i = 0; i < 3; ++i)
        b.accounts.push_back(
            {i + 1, QStringLiteral("X"), QStringLiteral("-"), 1, Currency{}, money("0.005")});
    const Statement s = build_statement(StatementKind::BalanceSheet, b);
    // 0.005 rounds to 0.01 at each step: 0.01, 0.02, 0.03; the side 0.015.
    EXPECT_EQ(text_of(s.upper), "||\nA||\nTotals||0.03");
    EXPECT_EQ(s.summary[1][0], "0.02");
}

void post(db::Database& db, qint64 vno, const QString& date, Currency amount, qint64 rec,
          qint64 pay) {
    db.exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact) "
                           "VALUES ('JV', ?, ?, ?, ?, ?)"),
            {vno, date, QVariant::fromValue(amount), rec, pay});
}

// Groups of each kind, accounts with opening balances and a seeded journal
// over two years.
struct Books {
    Shop shop;
    std::vector<qint64> accts;
    std::map<qint64, qint64> group_of;
    Books() {
        auto db = shop.open();
        const struct {
            qint64 code;
            const char* name;
            const char* type;
            int eff;
        } groups[] = {{601, "Stock", "Asset", 0},
                      {602, "Bank O'Neil", "Asset", 0},
                      {603, "Capital", "Liabilities", 0},
                      {604, "Trade", "Expense", -1},
                      {605, "Takings", "Income", -1},
                      {606, "Office", "Expense", 0},
                      {607, "Odd", "Other", 0}};
        for (const auto& g : groups)
            db->exec(QStringLiteral("INSERT INTO ledger_grps (code, Name, d_type, p_type, Parent, "
                                    "eff_PL_act) VALUES (?, ?, ?, ?, ?, ?)"),
                     {g.code, QString::fromLatin1(g.name), QString::fromLatin1(g.type),
                      QString::fromLatin1(g.type), g.code, g.eff});
        db.reset();
        QRandomGenerator rng(35);
        for (int i = 0; i < 14; ++i) {
            const qint64 g = 601 + i % 7;
            const qint64 a = shop.add_account(QStringLiteral("Acct %1").arg(i), g);
            accts.push_back(a);
            group_of[a] = g;
        }
        db = shop.open();
        db::Transaction tx(*db);
        for (qint64 a : accts)
            db->exec(QStringLiteral("UPDATE ledger_acts SET opbal = ? WHERE code = ?"),
                     {QVariant::fromValue(
                          Currency::from_units(static_cast<qint64>(rng.bounded(2000)) - 1000)),
                      a});
        for (int v = 1; v <= 200; ++v) {
            const int i = static_cast<int>(rng.bounded(14));
            const qint64 rec = accts[i], pay = accts[(i + 1 + rng.bounded(13)) % 14];
            const QString day = QDate(2026, 1, 1).addDays(rng.bounded(500)).toString(Qt::ISODate);
            post(*db, v, day, Currency::from_raw(rng.bounded(1, 500000) * 100), rec, pay);
        }
        // A row with a time on the statement's day counts; one the day after does not.
        post(*db, 201, QStringLiteral("2026-12-31 18:30:00"), money("12.34"), accts[0], accts[2]);
        post(*db, 202, QStringLiteral("2027-01-01"), money("999"), accts[0], accts[2]);
        tx.commit();
    }
};

TEST(Statements, ShowOneDatesBalancesThatAgreeWithTheLedgersAndTheTrialBalance) {
    Books books;
    const QDate day(2026, 12, 31), fy_end(2027, 3, 31);
    const QString file = books.shop.file();
    StatementRun bs, pl;
    ASSERT_TRUE(build_balance_sheet("31/12/26", fy_end, StatementKind::BalanceSheet, file, &bs).ok);
    ASSERT_TRUE(
        build_balance_sheet("31/12/26", fy_end, StatementKind::ProfitAndLoss, file, &pl).ok);

    auto db = books.shop.open();
    // tclosebal, the run's balances, every ledger's closing and the trial
    // balance's closing of a period ending that day are one figure.
    const auto trial = trial_rows(*db, QDate(2026, 4, 1), day);
    ASSERT_TRUE(trial);
    std::map<qint64, Currency> trial_close;
    for (const auto& r : *trial) trial_close[r.code] = r.op_bal + r.debit - r.credit;
    std::map<qint64, std::pair<Currency, Currency>> group_sums;  // debit, credit sides
    for (const AccountBalance& a : bs.balances.accounts) {
        SCOPED_TRACE(a.code);
        const Ledger l = read_ledger(*db, a.code, QDate(2026, 4, 1), day);
        EXPECT_EQ(a.balance, l.closing());
        EXPECT_EQ(a.balance, trial_close[a.code]);
        EXPECT_EQ(a.balance, books.shop.open()
                                 ->query_one(QStringLiteral("SELECT tclosebal FROM ledger_acts "
                                                            "WHERE code = ?"),
                                             {a.code})
                                 ->currency(QStringLiteral("tclosebal")));
        auto& g = group_sums[a.group];
        const Currency rounded = *Currency::parse(a.balance.to_text2());
        if (a.balance > Currency{}) g.first += rounded;
        if (a.balance < Currency{}) g.second -= rounded;
    }
    // Each group's Totals row is the sum of its accounts' closings.
    const auto totals_of = [&](const Grid& g, bool debit) {
        for (size_t i = 0; i + 1 < g.size(); ++i) {
            if (g[i].cells[0].isEmpty() || g[i + 1].cells[0] != QLatin1String("Totals")) continue;
            const qint64 code = *store::group_by_name(*db, g[i].cells[0]);
            const auto& sums = group_sums[code];
            EXPECT_EQ(g[i + 1].cells[2], (debit ? sums.first : sums.second).to_text2())
                << g[i].cells[0].toStdString();
        }
    };
    for (const StatementRun* r : {&bs, &pl}) {
        totals_of(r->statement.upper, true);
        totals_of(r->statement.lower, false);
    }
    // The balance sheet's net result is the profit-and-loss account's less the
    // signed balances in neither statement (group "Odd").
    const auto signed_result = [](const Grid& upper, const Grid& lower) {
        for (const GridRow& r : upper)
            if (r.cells[0] == QLatin1String("Net Profit")) return *Currency::parse(r.cells[2]);
        for (const GridRow& r : lower)
            if (r.cells[0] == QLatin1String("Net Loss")) return -*Currency::parse(r.cells[2]);
        return Currency{};
    };
    const auto& s = bs.statement.summary;
    const Currency bs_net = s[3][0] == QLatin1String("Net Profit") ? *Currency::parse(s[3][1])
                                                                   : -*Currency::parse(s[3][0]);
    Currency neither;
    for (const AccountBalance& a : bs.balances.accounts)
        if (books.group_of.count(a.code) && books.group_of[a.code] == 607) neither += a.balance;
    EXPECT_EQ(bs_net, signed_result(pl.statement.upper, pl.statement.lower) - neither);

    // Show twice gives the same grids; the year's last day is accepted, the next refused.
    StatementRun again;
    ASSERT_TRUE(
        build_balance_sheet("31/12/26", fy_end, StatementKind::BalanceSheet, file, &again).ok);
    EXPECT_EQ(text_of(again.statement.upper), text_of(bs.statement.upper));
    EXPECT_TRUE(
        build_balance_sheet("31/03/27", fy_end, StatementKind::BalanceSheet, file, &again).ok);
    for (const char* bad : {"01/04/27", "31/02/27", "__/__/__"}) {
        const StatementOutcome o =
            build_balance_sheet(bad, fy_end, StatementKind::BalanceSheet, file, &again);
        EXPECT_FALSE(o.ok) << bad;
        EXPECT_EQ(o.message.text, "INVALID DATE");
        EXPECT_EQ(o.message.title, "Quorbel : INVALID DATA");
        EXPECT_EQ(o.focus, StatementField::Date);
    }
    EXPECT_TRUE(testing::journal_balances(*db));
}

TEST(Statements, ExploreAndHideUnfoldAndFoldAGroupsAccounts) {
    Books books;
    const QString file = books.shop.file();
    StatementRun run;
    ASSERT_TRUE(
        build_balance_sheet("31/12/26", QDate(2027, 3, 31), StatementKind::BalanceSheet, file, &run)
            .ok);
    // Another station's statement for another date rewrites tclosebal; this
    // window's rows keep its own run's figures.
    StatementRun other;
    ASSERT_TRUE(build_balance_sheet("01/01/26", QDate(2027, 3, 31), StatementKind::BalanceSheet,
                                    file, &other)
                    .ok);
    Grid upper = run.statement.upper, lower = run.statement.lower;
    const auto row_of = [](const Grid& g, const QString& name) {
        for (size_t i = 0; i < g.size(); ++i)
            if (g[i].cells[0] == name) return static_cast<int>(i);
        return -1;
    };
    // A group whose name holds an apostrophe is found by its value.
    const QString bank = QStringLiteral("Bank O'Neil");
    Grid& g = row_of(upper, bank) >= 0 ? upper : lower;
    const int which = &g == &upper ? 1 : 2;
    const int r = row_of(g, bank);
    ASSERT_GE(r, 0);
    const size_t before = g.size();
    ASSERT_TRUE(explore(file, run, which, r, 0, g).ok);
    const size_t unfolded = g.size();
    ASSERT_GT(unfolded, before);
    for (size_t i = static_cast<size_t>(r) + 1; i < static_cast<size_t>(r) + 1 + unfolded - before;
         ++i) {
        EXPECT_EQ(g[i].cells[0], "-");
        const qint64 code = g[i].cells[3].toLongLong();
        for (const AccountBalance& a : run.balances.accounts)
            if (a.code == code) {
                EXPECT_EQ(g[i].cells[2],
                          format_mask(a.balance < Currency{} ? -a.balance : a.balance,
                                      QStringLiteral("#########0.00")));
                EXPECT_EQ(g[i].cells[1], a.name + QStringLiteral(" -"));
            }
    }
    EXPECT_EQ(g[static_cast<size_t>(r) + 1 + unfolded - before].cells[0], "Totals");
    // Again adds nothing; on an account row's name nothing changes either.
    ASSERT_TRUE(explore(file, run, which, r, 0, g).ok);
    ASSERT_TRUE(explore(file, run, which, r + 1, 1, g).ok);
    EXPECT_EQ(g.size(), unfolded);
    // Hide on an account row's name is no group; on the group folds it, twice.
    EXPECT_EQ(hide(file, r + 1, 1, g).message.text, "Selection Invalid");
    ASSERT_TRUE(hide(file, r, 0, g).ok);
    EXPECT_EQ(g.size(), before);
    ASSERT_TRUE(hide(file, r, 0, g).ok);
    EXPECT_EQ(g.size(), before);

    // A Totals row: its amount, and its first column in either grid.
    const int totals = r + 1;
    struct Case {
        int which, column;
        const char* text;
    } cases[] = {{1, 2, "Selection Invalid"},
                 {1, 0, "Selection Ivvalid"},
                 {2, 2, "Selection Invalid"},
                 {2, 0, "Selection Invalid."}};
    for (const Case& k : cases) {
        Grid& on = k.which == 1 ? upper : lower;
        const int t = k.which == which ? totals : row_of(on, QStringLiteral("Totals"));
        const Outcome o = explore(file, run, k.which, t, k.column, on);
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.message.text, k.text);
        EXPECT_EQ(o.message.title, "Quorbel Ver 1.2");
    }
    // Before any click the window works on Grid2's current cell (row 0, the headings).
    EXPECT_EQ(explore(file, run, 0, 0, 0, lower).message.text, "Selection Invalid.");
}

TEST(Statements, PrintWhatThisWindowBuiltWhateverAnotherRunWroteSince) {
    Books books;
    books.shop.copy_layouts();
    report::set_print_date(QDate(2027, 1, 5));  // the printed-on line
    module1().program_dir = books.shop.dir.path();
    const QString file = books.shop.file();
    std::optional<report::Document> printed;
    report::ScopedDestination dest([&](const report::Delivery& d, QString*) {
        printed = d.document;
        return true;
    });
    for (StatementKind kind : {StatementKind::BalanceSheet, StatementKind::ProfitAndLoss}) {
        StatementRun mine, other;
        ASSERT_TRUE(build_balance_sheet("31/12/26", QDate(2027, 3, 31), kind, file, &mine).ok);
        // Another program builds a statement for another date in between.
        ASSERT_TRUE(build_balance_sheet("01/01/26", QDate(2027, 3, 31), kind, file, &other).ok);
        report::ReportControl crpt;
        ASSERT_TRUE(prepare_statement_print(mine, file, books.shop.dir.path(), crpt).ok);
        const bool bs = kind == StatementKind::BalanceSheet;
        EXPECT_TRUE(crpt.report_file_name.endsWith(bs ? QLatin1String("/balnce sheet.qrb")
                                                      : QLatin1String("/profit.qrb")));
        if (bs) {
            EXPECT_EQ(crpt.formulas[0],
                      QStringLiteral("diffopbal=") +
                          report::number_literal(mine.balances.opening_sum().to_double()));
        }
        ASSERT_TRUE(crpt.run()) << crpt.last_error().toStdString();
        const QString text = report::to_text(*printed);
        testing::expect_golden(
            bs ? QStringLiteral("balnce sheet.txt") : QStringLiteral("profit.txt"), text);
        if (qEnvironmentVariableIsSet("QB_KEEP_PDF"))
            report::write_pdf(*printed,
                              qEnvironmentVariable("QB_KEEP_PDF") +
                                  (bs ? QStringLiteral("bs.pdf") : QStringLiteral("pl.pdf")));
        // Every amount of the window's grids is in the print.
        for (const Grid* g : {&mine.statement.upper, &mine.statement.lower}) {
            for (const GridRow& r : *g) {
                if (!r.cells[2].isEmpty() && r.cells[2] != QLatin1String("C Balance")) {
                    EXPECT_TRUE(text.contains(r.cells[2])) << r.cells[2].toStdString();
                }
            }
        }
    }
}

// Two other programs build balance sheets as on other dates between this
// one's Show and its Print: each prints its own figures.
TEST(Statements, ProgramsBuildingAtOnceEachPrintTheirOwn) {
    Books books;
    books.shop.copy_layouts();
    report::set_print_date(QDate(2027, 1, 5));
    const QString file = books.shop.file(), dir = books.shop.dir.path();
    const auto print_of = [&](const StatementRun& run) {
        report::ReportControl crpt;
        EXPECT_TRUE(prepare_statement_print(run, file, dir, crpt).ok);
        QString error;
        const auto doc = report::render(crpt, &error);
        return doc ? report::to_text(*doc) : error;
    };
    const char* dates[] = {"31/12/26", "30/06/26", "01/01/26"};
    QStringList expected;
    for (const char* d : dates) {
        StatementRun run;
        EXPECT_TRUE(build_balance_sheet(QString::fromLatin1(d), QDate(2027, 3, 31),
                                        StatementKind::BalanceSheet, file, &run)
                        .ok);
        expected << print_of(run);
    }
    ASSERT_NE(expected[0], expected[1]);

    const QString go = QDir(dir).filePath(QStringLiteral("go"));
    QProcess others[2];
    for (int i = 0; i < 2; ++i) {
        others[i].start(QStringLiteral(QB_STATEMENT_STATION),
                        {file, dir, QString::fromLatin1(dates[i]), go});
        ASSERT_TRUE(others[i].waitForStarted(5000));
        QByteArray out;
        for (int k = 0; k < 300 && !out.contains("BUILT"); ++k) {
            others[i].waitForReadyRead(100);
            out += others[i].readAllStandardOutput();
        }
        ASSERT_TRUE(out.contains("BUILT")) << others[i].readAllStandardError().toStdString();
    }
    // This program builds last, as on a third date, and prints after the others.
    StatementRun mine;
    ASSERT_TRUE(build_balance_sheet(QString::fromLatin1(dates[2]), QDate(2027, 3, 31),
                                    StatementKind::BalanceSheet, file, &mine)
                    .ok);
    QFile(go).open(QIODevice::WriteOnly);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(others[i].waitForFinished(30000));
        EXPECT_EQ(QString::fromUtf8(others[i].readAllStandardOutput()), expected[i]) << i;
    }
    EXPECT_EQ(print_of(mine), expected[2]);
}

}  // namespace
}  // namespace qb::ledgers
