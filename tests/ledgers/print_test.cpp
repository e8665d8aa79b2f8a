// The printed ledgers: the lines written for the print, the page each lands
// on, their agreement with the ledger view and the trial balance, the six
// layouts, and each running program printing its own lines.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <map>

#include "core/dates.h"
#include "core/module1.h"
#include "core/program_dir.h"
#include "core/report/document.h"
#include "core/report/report_control.h"
#include "ledgers/ledger.h"
#include "ledgers/ledger_print.h"
#include "support/shop.h"
#include "vouchers/journal_store.h"

namespace qb::testing {
void expect_golden(const QString& name, const QString& actual);
}  // namespace qb::testing

namespace qb::ledgers {
namespace {

using testing::Shop;

Currency money(const char* s) { return *Currency::parse(QString::fromLatin1(s)); }

// Writes one journal row debiting `rec` and crediting `pay`. Narration comes before bill number in
// the parameters but after it in the column list, so keep the two in step when adding a column.
// The defaults are "-", not empty or NULL.
void post(db::Database& db, const char* type, qint64 vno, const char* date, const char* amount,
          qint64 rec, qint64 pay, const char* narration = "-", const char* billno = "-") {
    db.exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact, "
                           "billno, chqno, narration) VALUES (?, ?, ?, ?, ?, ?, ?, '-', ?)"),
            {QString::fromLatin1(type), vno, QString::fromLatin1(date),
             QVariant::fromValue(money(amount)), rec, pay, QString::fromLatin1(billno),
             QString::fromLatin1(narration)});
}

// Positive is a debit balance, negative a credit one; the account called Owing below starts at
// -75.
void set_opbal(db::Database& db, qint64 code, const char* amount) {
    db.exec(QStringLiteral("UPDATE ledger_acts SET opbal = ? WHERE code = ?"),
            {QVariant::fromValue(money(amount)), code});
}

// `n` vouchers of 1.00 each debiting `code` in April 2026.
void post_many(db::Database& db, qint64 code, int n, qint64 first_vno, const char* type = "JV") {
    // Each voucher gets its own number, so none merge and `n` vouchers make `n` printed lines. A
    // caller filling several accounts has to move first_vno on by `n`. Account 20 takes the other
    // side.
    for (int i = 0; i < n; ++i) post(db, type, first_vno + i, "2026-04-15", "1", code, 20, "n");
}

const QDate kApr1(2026, 4, 1), kApr30(2026, 4, 30);
// The first two dates are the period printed, the last two the accounting year. They are kept
// apart because the end lines of a single ledger are dated by the year, not the period.
const PrintPeriod kApril{kApr1, kApr30, kApr1, QDate(2027, 3, 31)};

// The rows as short text, runs of equal rows written once with their count:
// "<account letter> <what> <pgcnt>/<pgnum>[ hidden]".
QString pages(const std::vector<LedSumRow>& rows, const std::map<qint64, char>& names) {
    // Walks the rows once, holding back the current text and its count until a different one
    // comes. Fifty-eight equal lines become "a JV 1/1 x58", so a page break shows as a change of
    // numbers in the middle of the vouchers.
    QStringList out;
    QString last;
    int run = 0;
    // With run still 0 there is nothing to write, so an empty list of rows gives an empty string.
    const auto flush = [&] {
        if (run) out << (run > 1 ? last + QStringLiteral(" x%1").arg(run) : last);
    };
    for (const LedSumRow& r : rows) {
        const QString what =
            r.vtype == QLatin1String("Op Bal") || r.vtype == QLatin1String("Cl Bal")
                ? r.vtype.left(2)
                : r.vtype;
        // An account missing from `names` throws here, so a print that lets in a stranger's line
        // fails the test. A page count or number that is not set is written as "-".
        QString s = QStringLiteral("%1 %2 %3/%4")
                        .arg(QChar::fromLatin1(names.at(*r.party_act)), what,
                             r.pgcnt ? QString::number(*r.pgcnt) : QStringLiteral("-"),
                             r.pgnum ? QString::number(*r.pgnum) : QStringLiteral("-"));
        // An unset flag counts as shown; only an explicit false marks the line hidden.
        if (r.show && !*r.show) s += QStringLiteral(" hidden");
        if (s == last) {
            ++run;
            continue;
        }
        flush();
        last = s;
        run = 1;
    }
    // The last run has no different row after it to push it out, so it is written here.
    flush();
    return out.join(QStringLiteral("; "));
}

TEST(LedgerPrintPages, OneAccountsLinesFillTheirPagesFromTheStartPage) {
    Shop shop;
    // Sizes on either side of a full page: 29 and 30 for the layout with narration, 58 and 59 for
    // the other two, and none at all.
    std::map<int, qint64> with;  // lines -> account
    for (int n : {0, 29, 30, 58, 59}) with[n] = shop.add_account(QStringLiteral("L%1").arg(n), 24);
    {
        auto db = shop.open();
        // One transaction for the 176 rows, since SQLite would otherwise commit every insert by
        // itself. It has to be committed before the second connection below reads the file.
        db::Transaction tx(*db);
        qint64 vno = 1;
        for (int n : {0, 29, 30, 58, 59}) {
            post_many(*db, with[n], n, vno);
            // Moves past the numbers just used, so no two accounts share a voucher.
            vno += n;
        }
        tx.commit();
    }
    struct Case {
        int lines;
        PrintFormat format;
        int start;
        const char* expected;
    };
    // A page takes 58 lines, or 29 with narration, besides the opening line. With 58 the page is
    // full and the closing line goes over to page 2; the 59th voucher goes there too. The page
    // number is the start page plus the page count less 1: started at 5, the second page is 6
    // while the count says 2.
    const Case cases[] = {
        {0, PrintFormat::Summary, 1, "a Op 1/1; a Cl -/1"},
        {58, PrintFormat::Summary, 1, "a Op 1/1; a JV 1/1 x58; a Cl -/2"},
        {59, PrintFormat::Summary, 1, "a Op 1/1; a JV 1/1 x58; a JV 2/2; a Cl -/2"},
        {58, PrintFormat::Detailed, 1, "a Op 1/1; a JV 1/1 x58; a Cl -/2"},
        {29, PrintFormat::DetailedNarration, 1, "a Op 1/1; a JV 1/1 x29; a Cl -/2"},
        {30, PrintFormat::DetailedNarration, 1, "a Op 1/1; a JV 1/1 x29; a JV 2/2; a Cl -/2"},
        {58, PrintFormat::Summary, 5, "a Op 1/5; a JV 1/5 x58; a Cl -/6"},
    };
    auto db = shop.open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lines);
        const auto rows = single_ledger_rows(*db, with[k.lines], kApril, k.format, k.start);
        EXPECT_EQ(pages(rows, {{with[k.lines], 'a'}}), QString::fromLatin1(k.expected));
        // The opening and closing lines lie outside the year; the closing line
        // has no amounts, no group and no page count.
        EXPECT_EQ(*rows.front().date, QDate(2026, 3, 31));
        EXPECT_EQ(rows.front().grp, 24);
        EXPECT_EQ(*rows.back().date, QDate(2027, 4, 1));
        EXPECT_FALSE(rows.back().debit || rows.back().credit || rows.back().grp);
        // Narration is filled in for one format only. The size test keeps rows[1] from being the
        // closing line of the account without vouchers.
        EXPECT_EQ(rows.size() > 2 && rows[1].nar.has_value(),
                  k.format == PrintFormat::DetailedNarration);
    }
}

TEST(LedgerPrintPages, ManyAccountsEachStartANewPageAndAnIdleOneTakesNone) {
    Shop shop;
    // The four cover each mix: Idle has neither balance nor rows, Busy both, Owing a balance only
    // and Fresh a single row only.
    const qint64 idle = shop.add_account(QStringLiteral("Idle"), 24);
    const qint64 busy = shop.add_account(QStringLiteral("Busy"), 24);
    const qint64 owing = shop.add_account(QStringLiteral("Owing"), 24);
    const qint64 fresh = shop.add_account(QStringLiteral("Fresh"), 24);
    {
        auto db = shop.open();
        set_opbal(*db, busy, "10");
        set_opbal(*db, owing, "-75");
        post_many(*db, busy, 60, 1);
        // Starts at 100, clear of the vouchers 1 to 60 given to Busy.
        post_many(*db, fresh, 1, 100);
    }
    auto db = shop.open();
    // Idle's hidden line bears 1/1, yet Busy starts on page 1 as well, so Idle used none up.
    // Busy's 60 lines fill page 1 with 58 and put 2 on page 2, so Owing starts on 3 and Fresh on
    // 4. A zero opening line is hidden even when the account has rows. Here, unlike in the single
    // ledger, the closing line has a page count.
    const auto rows = many_ledger_rows(*db, {idle, busy, owing, fresh}, kApr1, kApr30, 1);
    EXPECT_EQ(pages(rows, {{idle, 'i'}, {busy, 'b'}, {owing, 'o'}, {fresh, 'f'}}),
              QStringLiteral("i Op 1/1 hidden; b Op 1/1; b JV 1/1 x58; b JV 2/2 x2; b Cl 2/2; "
                             "o Op 3/3; o Cl 3/3; f Op 4/4 hidden; f JV 4/4; f Cl 4/4"));
    // Started on page 7: the page numbers run from 7, the page count from 1.
    const auto later = many_ledger_rows(*db, {owing}, kApr1, kApr30, 7);
    EXPECT_EQ(pages(later, {{owing, 'o'}}), QStringLiteral("o Op 1/7; o Cl 1/7"));
    // The closing line keeps the group; neither end line has a date.
    EXPECT_EQ(later.back().grp, 24);
    EXPECT_FALSE(later.front().date || later.back().date);
}

TEST(LedgerPrintPages, TheBookListsRowsThenSalesEntriesWithTheirOwnPageCount) {
    Shop shop;
    const qint64 cash = 1;
    {
        auto db = shop.open();
        // Thirty payments of 10 credit the cash account by 300 and are one more than the 29
        // narrated lines a page holds.
        for (int i = 0; i < 30; ++i) post(*db, "PV", i + 1, "2026-04-03", "10", 25, cash, "wages");
        // The cash account is debited 800 by one row and credited 50 by the other. The book joins
        // them into a single line of their net, 750 on the debit side.
        post(*db, "SR", 40, "2026-04-05", "800", cash, 2);  // two rows, one each side
        post(*db, "SR", 40, "2026-04-05", "50", 46, cash);
        post(*db, "SR", 41, "2026-04-06", "30", 46, cash);  // credits the book
        post(*db, "SR", 42, "2026-04-07", "100", cash, 2);
        // Two rows under one number, as in voucher 40, but a receipt: these stay two lines, for
        // only sales entries are joined.
        post(*db, "RV", 43, "2026-04-08", "5", cash, 20);  // a receipt of two rows
        post(*db, "RV", 43, "2026-04-08", "6", cash, 20);
    }
    auto db = shop.open();
    const auto rows = book_rows(*db, cash, kApril);
    // The receipts of 8 April come before the sales entries of 5 to 7 April, because the sales
    // entries are listed after all other rows. Their page count starts again at 1 while the page
    // number stays at 2, the page they are printed on.
    EXPECT_EQ(
        pages(rows, {{cash, 'c'}}),
        QStringLiteral("c Op 1/1; c PV 1/1 x29; c PV 2/2; c RV 2/2 x2; c SR 1/2 x3; c Cl -/2"));
    const auto sr = std::find_if(rows.begin(), rows.end(),
                                 [](const LedSumRow& r) { return r.vtype == QLatin1String("SR"); });
    // The three sales lines stand together, as the text above has checked, so sr[1] is the next of
    // them.
    ASSERT_NE(sr, rows.end());
    EXPECT_EQ(sr[0].debit, money("750"));
    EXPECT_FALSE(sr[0].credit);
    EXPECT_EQ(sr[1].credit, money("30"));
    EXPECT_EQ(sr[0].vno, 40);
    // A joined line comes from rows with different accounts, so it names neither side.
    EXPECT_FALSE(sr[0].recact || sr[0].payact);
    EXPECT_EQ(rows[1].nar, QStringLiteral("wages"));
    EXPECT_EQ(rows[1].vno, 1);
    EXPECT_EQ(rows[1].payact, cash);
    // The lines add up to the book's movement.
    Currency moved;
    // Leaves out the first and last rows, the opening and closing lines, so that only movement is
    // summed.
    for (size_t i = 1; i + 1 < rows.size(); ++i)
        moved = moved + rows[i].debit.value_or(Currency{}) - rows[i].credit.value_or(Currency{});
    EXPECT_EQ(moved, money("531"));  // -300 + 11 + 750 - 30 + 100
    // The closing line's balance also holds what the account opened with, so it is compared with
    // the journal's own balance on the last day and not with `moved`.
    EXPECT_EQ(*rows.back().run_bal,
              *vouchers::journal::account_balance(
                  *db, cash, vouchers::journal::BalanceLimit::on_or_before(kApr30)));
}

// A seeded journal of every kind over two years: every print's figures agree
// with the ledger view and the trial balance, account by account.
TEST(LedgerPrintFigures, AgreeWithTheLedgerViewAndTheTrialBalance) {
    Shop shop;
    // Account 1, the cash book, and five new ones: six in all, which is the 6 the random picks
    // below are bounded by.
    std::vector<qint64> accts{1};
    for (int i = 0; i < 5; ++i) accts.push_back(shop.add_account(QStringLiteral("A%1").arg(i), 24));
    // A fixed seed, so a failure comes back with the same journal. Adding or moving a draw changes
    // all the figures after it.
    QRandomGenerator rng(34);
    {
        auto db = shop.open();
        for (qint64 a : accts)
            db->exec(QStringLiteral("UPDATE ledger_acts SET opbal = ? WHERE code = ?"),
                     {QVariant::fromValue(
                          Currency::from_units(static_cast<qint64>(rng.bounded(2000)) - 1000)),
                      a});
        db::Transaction tx(*db);
        const char* types[] = {"RV", "PV", "JV", "CN", "SR", "PR", "CE"};
        for (int v = 1; v <= 250; ++v) {
            // The days run from 1 June 2025 to 13 October 2026, so there are rows before, inside
            // and after the period printed.
            const QByteArray day =
                QDate(2025, 6, 1).addDays(rng.bounded(500)).toString(Qt::ISODate).toLatin1();
            // Every amount ends in .75, so that sums with paise are tried too.
            const QByteArray amt = QByteArray::number(rng.bounded(1, 900)) + ".75";
            // Some vouchers have two rows on the same account.
            const int rows_of = 1 + static_cast<int>(rng.bounded(2));
            // Both rows of a voucher share number, day and amount and pick their accounts anew. An
            // account can therefore appear twice in a voucher, or on both sides of one row.
            for (int k = 0; k < rows_of; ++k)
                post(*db, types[v % 7], v, day.constData(), amt.constData(), accts[rng.bounded(6)],
                     accts[rng.bounded(6)]);
        }
        tx.commit();
    }
    const QDate from(2026, 1, 1), to(2026, 9, 30);
    // The period begins in January and the year in April, so the two starts differ and a print
    // that mixes them up gives a wrong opening balance.
    const PrintPeriod period{from, to, QDate(2026, 4, 1), QDate(2027, 3, 31)};
    auto db = shop.open();
    const auto trial = trial_rows(*db, from, to);
    ASSERT_TRUE(trial);
    std::map<qint64, Currency> trial_closing;
    // The closing balance is worked out from the trial balance's own columns; credits are taken
    // off, so a credit balance comes out negative.
    for (const TrialRow& r : *trial) trial_closing[r.code] = r.op_bal + r.debit - r.credit;

    // Rebuilds the closing balance from the printed lines: the opening line has its amount in
    // debit or credit like any other, and the closing line is skipped because it only repeats the
    // result. The account is tested on each row since `many` holds several.
    const auto closing_of = [](const std::vector<LedSumRow>& rows, qint64 code) {
        Currency sum;
        for (const LedSumRow& r : rows)
            if (r.party_act == code && r.vtype != QLatin1String("Cl Bal"))
                sum = sum + r.debit.value_or(Currency{}) - r.credit.value_or(Currency{});
        return sum;
    };
    const auto many = many_ledger_rows(*db, accts, from, to, 1);
    for (qint64 a : accts) {
        SCOPED_TRACE(a);
        const Currency view = read_ledger(*db, a, from, to).closing();
        // Ties the ledger view to the trial balance first, so that `view` can serve as the measure
        // for the prints below.
        EXPECT_EQ(view, trial_closing[a]);
        const auto summary = single_ledger_rows(*db, a, period, PrintFormat::Summary, 1);
        const auto detailed = single_ledger_rows(*db, a, period, PrintFormat::Detailed, 1);
        EXPECT_EQ(closing_of(summary, a), view);
        EXPECT_EQ(closing_of(detailed, a), view);
        // The last line's balance is stored in the row, apart from the amounts summed above, so
        // both have to be checked.
        EXPECT_EQ(*summary.back().run_bal, view);
        EXPECT_EQ(*detailed.back().run_bal, view);
        // The cash account is checked on the book print, whose joined sales lines must still add
        // up to the same balance; the others are checked on the run over many accounts.
        if (a != 1) {
            EXPECT_EQ(closing_of(many, a), view);
        } else {
            EXPECT_EQ(closing_of(book_rows(*db, a, period), a), view);
        }
        // Detailed: one line per journal row of the account in the period.
        EXPECT_EQ(static_cast<qint64>(detailed.size()) - 2,
                  shop.count(QStringLiteral("SELECT COUNT(*) FROM daybok WHERE (recact = ? OR "
                                            "payact = ?) AND Date >= ? AND Date <= ?"),
                             {a, a, from, to}));
    }
}

TEST(LedgerPrintRuns, RefusesWhatItCannotPrintInTheWindowsOrder) {
    Shop shop;
    const qint64 a = shop.add_account(QStringLiteral("Alpha"), 24);
    const qint64 empty_group = 24;
    report::ReportControl crpt;
    // The three helpers fill in what the cases do not vary, so each case below states only the
    // inputs that matter to it.
    const auto single = [&](std::optional<qint64> acct, const char* from, const char* to) {
        return print_single(
            {acct, QString::fromLatin1(from), QString::fromLatin1(to), PrintFormat::Summary, 1},
            shop.file(), shop.dir.path(), kApr1, kApr30, crpt);
    };
    const auto many = [&](const char* from, const char* to, const char* start,
                          std::optional<qint64> group = std::nullopt) {
        // The last value, false, asks for a new fill and not a reprint of the last one, so the
        // dates and start page are really checked.
        return fill_many({{a},
                          group,
                          QString::fromLatin1(from),
                          QString::fromLatin1(to),
                          QString::fromLatin1(start),
                          false},
                         shop.file(), shop.dir.path(), crpt);
    };
    const auto book = [&](std::optional<Choice> acct, const char* from) {
        return print_book({acct, QString::fromLatin1(from), QStringLiteral("30/04/26")},
                          shop.file(), shop.dir.path(), kApr1, kApr30, crpt);
    };
    struct Case {
        const char* what;
        PrintOutcome o;
        PrintField focus;
        const char* text;
    };
    // Several rows are wrong in more than one field on purpose: the first has no account and no
    // date and must name the account, the fourth has two bad dates and no start page and must name
    // From. The runs take place while the array is being built, so they are over before the group
    // is emptied below.
    const Case cases[] = {
        {"no account", single(std::nullopt, "__/__/__", ""), PrintField::Account,
         "INVALID SELECTION"},
        {"bad From", single(a, "31/02/26", "30/04/26"), PrintField::From, "INVALID DATE"},
        {"bad To", single(a, "01/04/26", "__/__/__"), PrintField::To, "INVALID DATE"},
        {"many: bad From first", many("__/__/__", "x", ""), PrintField::From, "INVALID DATE"},
        {"many: bad To", many("01/04/26", "__/__/__", ""), PrintField::To, "INVALID DATE"},
        {"many: no start page", many("01/04/26", "30/04/26", ""), PrintField::StartPage,
         " INVALID PAGE NO "},
        {"book: no account", book(std::nullopt, "bad"), PrintField::Account, "INVALID SELECTION"},
        {"book: bad From", book(Choice{QStringLiteral("CASH"), 1}, "bad"), PrintField::From,
         "INVALID DATE"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_FALSE(k.o.ok);
        EXPECT_EQ(k.o.focus, k.focus);
        EXPECT_EQ(k.o.message.text, QString::fromLatin1(k.text));
        EXPECT_EQ(k.o.message.title, QStringLiteral("Quorbel : INVALID DATA"));
    }
    // Row 5 is the case with no start page. The index follows the order of the array, so put new
    // cases after it.
    EXPECT_EQ(cases[5].o.message.icon, msg::Icon::Question);
    // A group holding no account of its own.
    {
        auto db = shop.open();
        // Takes out every account of group 24, Alpha included, so a print of the group finds
        // nobody.
        db->exec(QStringLiteral("DELETE FROM ledger_acts WHERE Type = ?"), {empty_group});
    }
    // Dates and start page are good here, so the run gets past those checks to the group itself.
    const PrintOutcome none = many("01/04/26", "30/04/26", "1", empty_group);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message.text, QStringLiteral("NO LEDGER A/Cs FOUND UNDER THIS GROUP"));
    EXPECT_EQ(none.message.title, QStringLiteral("Quorbel : DATA NOT FOUND"));

    struct Typed {
        const char* typed;
        const char* padded;
    };
    // A lone digit moves to the right and gets a leading zero, and a blank part becomes 00.
    // Padding does not judge the date: 00/12/26 is no real day and is left for the date check.
    for (const Typed& k : {Typed{"5_/4_/26", "05/04/26"}, Typed{"__/12/26", "00/12/26"},
                           Typed{"15/11/26", "15/11/26"}})
        EXPECT_EQ(pad_date_parts(QString::fromLatin1(k.typed)), QString::fromLatin1(k.padded));
    // Reads the leading digits and ignores the rest, so "12x" is 12. Zero stands for no usable
    // number, whether nothing, letters or a 0 was typed.
    for (const auto& [typed, page] :
         std::vector<std::pair<const char*, int>>{{"", 0}, {"abc", 0}, {"12x", 12}, {"0", 0}})
        EXPECT_EQ(start_page_of(QString::fromLatin1(typed)), page) << typed;
}

// One small company for the six layouts: a group of two parties, the cash
// account with receipts, a payment and a two-sided sales entry.
struct PrintShop {
    Shop shop;
    qint64 group = 0, anil = 0, bina = 0;
    std::vector<report::Document> printed;
    // Optional, so that it can be set up last, once the layouts are in place. It is declared after
    // `printed` and therefore goes first, before the vector it fills. The lambda holds `this`, so
    // a PrintShop must not be copied or moved.
    std::optional<report::ScopedDestination> to;
    PrintShop() {
        {
            auto db = shop.open();
            db->exec(
                QStringLiteral("INSERT INTO ledger_grps (Name, Parent, p_type) "
                               "VALUES ('Retail Parties', 24, 'Asset')"));
            // The new group has the highest code, and nothing else has been added since.
            group = db->scalar(QStringLiteral("SELECT MAX(code) FROM ledger_grps")).toLongLong();
        }
        anil = shop.add_account(QStringLiteral("Anil Traders"), group);
        bina = shop.add_account(QStringLiteral("Bina Stores"), group);
        auto db = shop.open();
        set_opbal(*db, anil, "500");
        // Lies before April, so it belongs to Anil's opening balance: 500 + 40 = 540. April then
        // takes off 300 and 200 and leaves 40.
        post(*db, "JV", 1, "2026-03-20", "40", anil, 20, "before the period");
        post(*db, "RV", 2, "2026-04-02", "300", 1, anil, "part payment", "b17");
        post(*db, "PV", 3, "2026-04-05", "1000", 24, 1, "April rent");
        // Debits cash with 800 and the next row credits it with 50, so the book shows one line of
        // 750.
        post(*db, "SR", 4, "2026-04-08", "800", 1, 2);
        post(*db, "SR", 4, "2026-04-08", "50", 46, 1);
        post(*db, "JV", 5, "2026-04-10", "200", bina, anil, "transfer");
        post(*db, "SR", 6, "2026-04-12", "450", bina, 3);
        // One receipt of two rows, 150 and 100. Bina's April comes to 200 + 450 - 250 = 400.
        post(*db, "RV", 7, "2026-04-20", "150", 1, bina, "cheque");
        post(*db, "RV", 7, "2026-04-20", "100", 1, bina, "cash");
        shop.copy_layouts();
        module1().program_dir = shop.dir.path();
        to.emplace([this](const report::Delivery& d, QString*) {
            printed.push_back(d.document);
            return true;
        });
    }
};

TEST(LedgerPrintLayouts, EachLayoutPrintsItsLinesPagesAndBalances) {
    PrintShop p;
    const QString dir = p.shop.dir.path(), file = p.shop.file();
    const QDate fy_end(2027, 3, 31);
    const std::pair<PrintFormat, const char*> formats[] = {
        {PrintFormat::Summary, "prt_led_sin.txt"},
        {PrintFormat::Detailed, "prt_led_sin_det.txt"},
        {PrintFormat::DetailedNarration, "prt_led_sin_ndet.txt"}};
    // One account and one period through the three single layouts, started at page 3 so that the
    // page numbers in the text cannot be confused with the page count.
    for (const auto& [format, golden] : formats) {
        report::ReportControl crpt;
        const PrintOutcome o = print_single(
            {p.anil, QStringLiteral("01/04/26"), QStringLiteral("30/04/26"), format, 3}, file, dir,
            kApr1, fy_end, crpt);
        ASSERT_TRUE(o.ok) << o.message.text.toStdString();
        // Formulas are set by position, and the tests name positions 2 and 9: inserting one
        // earlier in the list moves these.
        EXPECT_EQ(crpt.formulas[2], QStringLiteral("pagepass=3"));
        EXPECT_EQ(crpt.formulas[9], QStringLiteral("dt1=date(2026,04,01)"));
        ASSERT_TRUE(crpt.run()) << crpt.last_error().toStdString();
        testing::expect_golden(QString::fromLatin1(golden), report::to_text(p.printed.back()));
    }

    // The group: the index, then the ledgers with the period and start page.
    report::ReportControl crpt;
    // No accounts are listed, because the group decides who is printed.
    const ManyPrintRequest group{
        {},   p.group, QStringLiteral("01/04/26"), QStringLiteral("30/04/26"), QStringLiteral("4"),
        false};
    // One fill serves two prints. The first run prints the index; set_up_ledgers_run then turns
    // the same control to the ledgers, which read the lines already filled. The index is therefore
    // the last but one document and the ledgers the last.
    ASSERT_TRUE(fill_many(group, file, dir, crpt).ok);
    ASSERT_TRUE(crpt.run()) << crpt.last_error().toStdString();
    set_up_ledgers_run(group, dir, crpt);
    ASSERT_TRUE(crpt.run()) << crpt.last_error().toStdString();
    testing::expect_golden(QStringLiteral("prt_led_idx.txt"),
                           report::to_text(p.printed[p.printed.size() - 2]));
    testing::expect_golden(QStringLiteral("prt_led_all.txt"), report::to_text(p.printed.back()));
    // One page each for Anil and Bina, since every account starts a new page.
    EXPECT_EQ(p.printed.back().pages.size(), 2u);

    // The book of the cash account.
    report::ReportControl book;
    ASSERT_TRUE(print_book({Choice{QStringLiteral("CASH"), 1}, QStringLiteral("01/04/26"),
                            QStringLiteral("30/04/26")},
                           file, dir, kApr1, fy_end, book)
                    .ok);
    EXPECT_EQ(book.formulas[0],
              QStringLiteral("hd='Daybook Of A/c CASH From 01/04/26 To 30/04/26 With Narration'"));
    ASSERT_TRUE(book.run()) << book.last_error().toStdString();
    testing::expect_golden(QStringLiteral("daybok_new.txt"), report::to_text(p.printed.back()));
    if (const QByteArray out = qgetenv("QB_LEDGER_PDF_DIR"); !out.isEmpty()) {
        // The running number keeps apart documents that were printed with the same layout.
        int i = 0;
        for (const report::Document& d : p.printed)
            report::write_pdf(
                d,
                QStringLiteral("%1/%2-%3.pdf").arg(QString::fromLocal8Bit(out), d.layout).arg(i++));
    }
}

TEST(LedgerPrintLayouts, UseLastUpdatePrintsTheLastFillWhateverIsChosenNow) {
    PrintShop p;
    const QString dir = p.shop.dir.path(), file = p.shop.file();
    report::ReportControl single;
    // Fills the lines for Bina in April. This control is never run; only the fill it leaves behind
    // matters.
    ASSERT_TRUE(print_single({p.bina, QStringLiteral("01/04/26"), QStringLiteral("30/04/26"),
                              PrintFormat::Summary, 1},
                             file, dir, kApr1, QDate(2027, 3, 31), single)
                    .ok);
    report::ReportControl crpt;
    // Asks for another account and another month, but the final true says to use the last fill, so
    // both must be ignored.
    const ManyPrintRequest last{{p.anil},
                                std::nullopt,
                                QStringLiteral("01/01/26"),
                                QStringLiteral("31/01/26"),
                                QStringLiteral("1"),
                                true};
    ASSERT_TRUE(fill_many(last, file, dir, crpt).ok);
    ASSERT_TRUE(crpt.run());
    set_up_ledgers_run(last, dir, crpt);
    ASSERT_TRUE(crpt.run());
    const QString text = report::to_text(p.printed.back());
    EXPECT_TRUE(text.contains(QStringLiteral("Ledger Of Bina Stores")));
    EXPECT_FALSE(text.contains(QStringLiteral("Anil")));
    // Summary makes one line of a voucher, so the two rows of receipt 7 are a single line beside
    // the transfer and the sales entry.
    EXPECT_EQ(p.printed.back().records, 5);  // opening, three lines, closing
}

// The lines go into led_sum as they are read: a print whose reading fails
// after its first lines were written leaves the last fill whole.
TEST(LedgerPrintRuns, AReadFailingHalfwayLeavesTheLastFillWhole) {
    Shop shop;
    const qint64 cash = 1, wages = 25;
    {
        auto db = shop.open();
        for (int i = 0; i < 5; ++i) post(*db, "PV", i + 1, "2026-04-03", "10", wages, cash, "w");
    }
    const QString from = QStringLiteral("01/04/26"), to = QStringLiteral("30/04/26");
    report::ReportControl crpt;
    ASSERT_TRUE(print_book({Choice{QStringLiteral("CASH"), cash}, from, to}, shop.file(),
                           shop.dir.path(), kApr1, kApr30, crpt)
                    .ok);
    // Sums up the filled lines as "<count> of <accounts>". It reads the scratch file over a
    // connection of its own, so it sees what was really stored.
    const auto filled = [&] {
        auto db = db::Database::open(scratch_db_path(shop.dir.path(), ScratchDb::Report),
                                     db::OpenMode::SharedReadOnly);
        return db
            ->scalar(QStringLiteral("SELECT COUNT(*) || ' of ' || group_concat(DISTINCT "
                                    "party_act) FROM led_sum"))
            .toString();
    };
    EXPECT_EQ(filled(), QStringLiteral("7 of 1"));  // opening, five lines, closing
    {
        // The balances still read; the lines with their narration do not.
        auto db = shop.open();
        // A way to make the read fail late: the opening balance needs no narration, the lines do.
        db->exec(QStringLiteral("ALTER TABLE daybok DROP COLUMN narration"));
    }
    // Another account than the one filled before, so any line left over from this print would show
    // as account 25 in the summary.
    const PrintOutcome o = print_single({wages, from, to, PrintFormat::DetailedNarration, 1},
                                        shop.file(), shop.dir.path(), kApr1, kApr30, crpt);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(filled(), QStringLiteral("7 of 1"));
}

// A second program on the same program directory fills and prints while this
// one has filled: each prints its own account.
TEST(LedgerPrintLayouts, TwoProgramsPrintingAtOnceEachPrintTheirOwnLines) {
    PrintShop p;
    const QString dir = p.shop.dir.path(), file = p.shop.file();
    // Fills, prints and looks for the account's own heading, giving a plain yes or no that a
    // process can hand back as its exit status.
    const auto print = [&](qint64 code, const char* name) {
        report::ReportControl crpt;
        if (!print_single({code, QStringLiteral("01/04/26"), QStringLiteral("30/04/26"),
                           PrintFormat::Summary, 1},
                          file, dir, kApr1, QDate(2027, 3, 31), crpt)
                 .ok)
            return false;
        return crpt.run() && report::to_text(*crpt.last_document())
                                 .contains(QStringLiteral("Ledger Of ") + QLatin1String(name));
    };
    // Filled before the fork and run only after the other process has filled and printed, which is
    // the order in which one program could pick up the other's lines.
    report::ReportControl mine;
    ASSERT_TRUE(print_single({p.anil, QStringLiteral("01/04/26"), QStringLiteral("30/04/26"),
                              PrintFormat::Summary, 1},
                             file, dir, kApr1, QDate(2027, 3, 31), mine)
                    .ok);
    const pid_t pid = fork();
    // _exit ends the child without running destructors or exit handlers, so it does not tear down
    // the shop or finish the test run that the parent still needs.
    if (pid == 0) _exit(print(p.bina, "Bina Stores") ? 0 : 1);
    int status = 0;
    // Waiting makes sure the other fill is complete before this program prints.
    waitpid(pid, &status, 0);
    // The exit status has a meaning only if the child ended normally, so that is asked first; a
    // crash fails the test as well.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(mine.run());
    // Taken from the control and not from p.printed, as in the child, whose copy of that vector
    // the parent never sees.
    const QString text = report::to_text(*mine.last_document());
    EXPECT_TRUE(text.contains(QStringLiteral("Ledger Of Anil Traders")));
    EXPECT_FALSE(text.contains(QStringLiteral("Bina")));
}

}  // namespace
}  // namespace qb::ledgers
