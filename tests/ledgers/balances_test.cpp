// The opening and closing balance lists, and the carry of last year's closing
// balances and racks into the current file.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include "core/module1.h"
#include "core/report/document.h"
#include "core/report/formula.h"
#include "core/report/report_control.h"
#include "ledgers/balance_lists.h"
#include "ledgers/carry.h"
#include "ledgers/ledger.h"
#include "support/books.h"
#include "support/shop.h"
#include "vouchers/journal_store.h"

namespace qb::testing {
// Declared by hand instead of through a header, so the parameter types must stay the same as in
// the definition or the test will not link.
void expect_golden(const QString& name, const QString& actual);
}  // namespace qb::testing

namespace qb::ledgers {
namespace {

using testing::Shop;
using vouchers::journal::account_balance;
using vouchers::journal::BalanceLimit;

// The parse result is dereferenced unchecked: pass only literals that are valid amounts.
Currency money(const char* s) { return *Currency::parse(QString::fromLatin1(s)); }

// Writes one journal row that debits `rec` and credits `pay` by the amount. The date goes in as
// text, with or without a time of day, which lets the tests check that a row late on the last day
// still counts.
void post(db::Database& db, qint64 vno, const char* date, const char* amount, qint64 rec,
          qint64 pay) {
    db.exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact) "
                           "VALUES ('JV', ?, ?, ?, ?, ?)"),
            {vno, QString::fromLatin1(date), QVariant::fromValue(money(amount)), rec, pay});
}

// The sign carries the side: a positive opening balance is a debit, a negative one a credit.
void set_opbal(db::Database& db, qint64 code, const char* amount) {
    db.exec(QStringLiteral("UPDATE ledger_acts SET opbal = ? WHERE code = ?"),
            {QVariant::fromValue(money(amount)), code});
}

// Two groups (one of them 80, "Local Suppliers") and accounts on both sides.
struct Books {
    // The shop is declared first, so its file exists before the constructor adds anything and
    // outlives the codes that refer to it.
    Shop shop;
    qint64 medi = 0, ravi = 0, zero = 0, anand = 0;
    Books() {
        // The group's code is set by hand, because the expected selection formulas below spell out
        // 80.
        shop.open()->exec(
            QStringLiteral("INSERT INTO ledger_grps (code, Name, p_type, Parent) "
                           "VALUES (80, 'Local Suppliers', 'Liabilities', 23)"));
        medi = shop.add_account(QStringLiteral("Medi Distributors"), 80);
        anand = shop.add_account(QStringLiteral("Anand Agencies"), 80);
        ravi = shop.add_account(QStringLiteral("Ravi Stores"), 24);
        zero = shop.add_account(QStringLiteral("Zero Traders"), 24);
        auto db = shop.open();
        // As on 31/03/07 these give Medi -500 + 120 = -380, Ravi 200 - 120 = 80, Anand 75 and Zero
        // 0. Group 80 thus holds one credit and one debit balance, and a Credit list of it must
        // show Medi alone.
        set_opbal(*db, medi, "-500");
        set_opbal(*db, ravi, "200");
        set_opbal(*db, anand, "75");
        post(*db, 1, "2007-03-31 17:00:00", "120", medi, ravi);  // on the day: counts
        // If this row were counted, Medi would stand at -380 + 1000 = 620 and change sides, so a
        // wrong date limit alters which lists the account is in and not just a figure.
        post(*db, 2, "2007-04-01", "1000", medi, ravi);          // after: does not
    }
};

TEST(BalanceLists, ChooseLayoutSelectionAndTitleByCriterionAndGroup) {
    struct Case {
        bool closing;
        ListCriterion c;
        const char* group;  // "" all accounts
        const char* layout;
        const char* selection;
        const char* title;
    };
    // In these rows Debit, Credit and Zero take a layout ending in _a, while NonZero and All take
    // the plain one. The criterion and the group each add a condition, joined by "and"; with
    // neither, the selection is empty. The title is a quoted string inside a formula, so the
    // apostrophe of O'NEIL has to be doubled or it would end the string early.
    const Case cases[] = {
        {false, ListCriterion::Debit, "", "opbal_list_a", "{ledger_acts.opbal}>0",
         "hd='List Of Debit Opening Balances Of All Accounts.'"},
        {false, ListCriterion::NonZero, "STOCK", "ob_grp_lst",
         "{ledger_acts.opbal}<>0 and {ledger_grps.code}=80",
         "hd='List Of All Accounts With Opening Balance Under Group STOCK.'"},
        {false, ListCriterion::Zero, "", "opbal_list_a", "{ledger_acts.opbal}=0",
         "hd='List Of All Accounts With NO Opening Balance.'"},
        {false, ListCriterion::All, "", "opbal_list", "",
         "hd='List Of Opening Balance Of All Accounts.'"},
        {false, ListCriterion::All, "STOCK", "ob_grp_lst", "{ledger_grps.code}=80",
         "hd='List Of Opening Balance Of All Accounts Under Group STOCK.'"},
        {true, ListCriterion::Credit, "LOCAL SUPPLIERS", "cb_lst_grp_a",
         "{ledger_acts.closbal}<0 and {ledger_grps.code}=80",
         "hd='List Of Credit Closing Balances Of Accounts Under Group LOCAL SUPPLIERS As On "
         "31/03/07.'"},
        {true, ListCriterion::Zero, "O'NEIL", "cb_lst_grp_a",
         "{ledger_acts.closbal}=0 and {ledger_grps.code}=80",
         "hd='List Of All Accounts With Closing Balance = 0 Under Group O''NEIL As On "
         "31/03/07.'"},
        {true, ListCriterion::NonZero, "", "clbal_list", "{ledger_acts.closbal}<>0",
         "hd='List Of All Accounts With Closing Balance.'"},  // no date for all accounts
        {true, ListCriterion::Debit, "", "clbal_list_a", "{ledger_acts.closbal}>0",
         "hd='List Of Debit Closing Balances Of All Accounts.'"},
    };
    for (const Case& k : cases) {
        // An empty name stands for all accounts, which list_selection receives as group code 0.
        // The other names share the code 80, since the functions under test take name and code
        // separately and look nothing up.
        const bool one = *k.group != 0;
        SCOPED_TRACE(k.title);
        EXPECT_EQ(list_layout(k.closing, k.c, one), QString::fromLatin1(k.layout));
        EXPECT_EQ(list_selection(k.closing, k.c, one ? 80 : 0), QString::fromLatin1(k.selection));
        EXPECT_EQ(
            list_title(k.closing, k.c, QString::fromLatin1(k.group), QStringLiteral("31/03/07")),
            QString::fromLatin1(k.title));
    }

    // The window's example, run whole.
    Books books;
    // One control serves both runs below, so the second has to overwrite the file name and
    // destination the first one set.
    report::ReportControl crpt;
    ListRequest r;
    r.closing = true;
    // The name goes into the title, the code into the selection formula.
    r.group = Choice{QStringLiteral("LOCAL SUPPLIERS"), 80};
    r.date_text = QStringLiteral("31/03/07");
    r.criterion = ListCriterion::Credit;
    r.display = ListDisplay::Printer;
    // run_balance_list only checks the request, works out the balances and sets up the control.
    // Nothing is printed until crpt.run(), which is not called here, so this test needs no layout
    // files.
    ASSERT_TRUE(run_balance_list(r, books.shop.file(), books.shop.dir.path(), crpt).ok);
    EXPECT_TRUE(crpt.report_file_name.endsWith(QLatin1String("/cb_lst_grp_a.qrb")));
    EXPECT_EQ(crpt.destination, report::kToPrinter);
    EXPECT_EQ(crpt.selection_formula, "{ledger_acts.closbal}<0 and {ledger_grps.code}=80");
    // Screen uses a layout of its own, the printer's name with _v added, and a preview
    // destination.
    r.display = ListDisplay::Screen;
    ASSERT_TRUE(run_balance_list(r, books.shop.file(), books.shop.dir.path(), crpt).ok);
    EXPECT_TRUE(crpt.report_file_name.endsWith(QLatin1String("/cb_lst_grp_a_v.qrb")));
    EXPECT_EQ(crpt.destination, report::kToPreview);
}

TEST(BalanceLists, CheckTheDateFirstThenTheGroupThenTheAccounts) {
    Books books;
    report::ReportControl crpt;
    // The first row is wrong in two ways, no date and no group, and shows that the date is
    // reported first. The second has the right shape but names 31 February, so the date must be a
    // real day. The last is an opening list: its empty date is not looked at.
    struct Case {
        bool closing;
        const char* date;
        bool group;
        const char* text;
        const char* title;
        ListField focus;
    } cases[] = {
        {true, "__/__/__", false, "INVALID  DATA", "Quorbel", ListField::Date},
        {true, "31/02/07", true, "INVALID  DATA", "Quorbel", ListField::Date},
        {true, "31/03/07", false, "INVALID  SELECTION", "Quorbel", ListField::Group},
        {false, "", false, "INVALID  SELECTION", "Quorbel", ListField::Group},
    };
    for (const Case& k : cases) {
        ListRequest r;
        r.closing = k.closing;
        r.date_text = QString::fromLatin1(k.date);
        // An unset group means nothing was chosen, which is refused. " ALL " with code 0 is a real
        // choice and passes.
        if (k.group) r.group = Choice{QStringLiteral(" ALL "), 0};
        const ListOutcome o = run_balance_list(r, books.shop.file(), books.shop.dir.path(), crpt);
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.message.text, k.text);
        EXPECT_EQ(o.message.title, k.title);
        EXPECT_EQ(o.focus, k.focus);
    }
    // With a good date and a good choice the first two checks pass, so only the absence of
    // accounts is left to stop the run.
    books.shop.open()->exec(QStringLiteral("DELETE FROM ledger_acts"));
    ListRequest r;
    r.closing = true;
    r.date_text = QStringLiteral("31/03/07");
    r.group = Choice{QStringLiteral(" ALL "), 0};
    const ListOutcome o = run_balance_list(r, books.shop.file(), books.shop.dir.path(), crpt);
    EXPECT_EQ(o.message.text, "NO LEDGER A/CTs CREATED.");
    EXPECT_EQ(o.message.title, "Quorbel : DATA NOT TRACED");
    EXPECT_EQ(o.focus, ListField::Group);
}

TEST(BalanceLists, PrintThisRunsClosingBalancesAndTheOpeningOnesAsTheyStand) {
    Books books;
    // The layouts have to be in the program directory here, because this test goes on to
    // crpt.run() and compares the printed text.
    books.shop.copy_layouts();
    // Fixed, or the golden texts would differ from one day to the next.
    report::set_print_date(QDate(2027, 1, 5));  // the printed-on line
    module1().program_dir = books.shop.dir.path();
    // Declared before the destination that writes to it by reference, so it is still alive when
    // the destination is taken down.
    std::optional<report::Document> printed;
    // While this object lives, printed documents come to the lambda instead of a printer or
    // preview. Returning true reports the delivery as done.
    report::ScopedDestination dest([&](const report::Delivery& d, QString*) {
        printed = d.document;
        return true;
    });
    struct Case {
        bool closing;
        ListCriterion c;
        qint64 group;
        const char* golden;
    } cases[] = {
        {true, ListCriterion::NonZero, 0, "clbal_list.txt"},
        {true, ListCriterion::Credit, 80, "cb_lst_grp_a.txt"},
        {true, ListCriterion::All, 80, "cb_lst_grp.txt"},
        {true, ListCriterion::Debit, 0, "clbal_list_a.txt"},
        {false, ListCriterion::Debit, 0, "opbal_list_a.txt"},
        {false, ListCriterion::All, 80, "ob_grp_lst.txt"},
    };
    // Each pass makes a fresh request and a fresh control, so the closbal of 12345 that a pass
    // leaves behind has to be replaced by the next closing run's own figures.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.golden);
        report::ReportControl crpt;
        ListRequest r;
        r.closing = k.closing;
        r.group =
            Choice{k.group ? QStringLiteral("LOCAL SUPPLIERS") : QStringLiteral(" ALL "), k.group};
        r.date_text = QStringLiteral("31/03/07");
        r.criterion = k.c;
        r.display = ListDisplay::Preview;
        ASSERT_TRUE(run_balance_list(r, books.shop.file(), books.shop.dir.path(), crpt).ok);
        // Another station's run for another date rewrites closbal before the
        // print opens the file; this print keeps its own run's figures.
        books.shop.open()->exec(QStringLiteral("UPDATE ledger_acts SET closbal = 12345"));
        // The print happens after closbal was overwritten. A control that read the column only now
        // would print 12345 for the accounts, and the golden text would not match.
        ASSERT_TRUE(crpt.run()) << crpt.last_error().toStdString();
        testing::expect_golden(QString::fromLatin1(k.golden), report::to_text(*printed));
        // The variable's value is put directly in front of the golden name, so a directory has to
        // be given with its trailing slash; the result is, for example, clbal_list.txt.pdf.
        if (qEnvironmentVariableIsSet("QB_KEEP_PDF"))
            report::write_pdf(*printed, qEnvironmentVariable("QB_KEEP_PDF") +
                                            QLatin1String(k.golden) + QStringLiteral(".pdf"));
    }
    // closbal as written is the balance as on the day: the trial balance's
    // closing of a period ending then, a row with a time on the day counted.
    report::ReportControl crpt;
    // The loop leaves 12345 in closbal, so one more closing run is needed before the column is
    // compared with the trial balance.
    ListRequest r;
    r.closing = true;
    r.group = Choice{QStringLiteral(" ALL "), 0};
    r.date_text = QStringLiteral("31/03/07");
    ASSERT_TRUE(run_balance_list(r, books.shop.file(), books.shop.dir.path(), crpt).ok);
    auto db = books.shop.open();
    const auto trial = trial_rows(*db, QDate(2006, 4, 1), QDate(2007, 3, 31));
    ASSERT_TRUE(trial);
    // For Medi the trial balance gives -500 + 120 - 0 = -380, and closbal must hold the same. The
    // account's code is printed on a mismatch.
    for (const auto& t : *trial)
        EXPECT_EQ(db->query_one(QStringLiteral("SELECT closbal FROM ledger_acts WHERE code = ?"),
                                {t.code})
                      ->currency(QStringLiteral("closbal")),
                  t.op_bal + t.debit - t.credit)
            << t.code;
    // A limit given as a bare date takes in the whole day, so the row of 17:00 on 31/03/07 is part
    // of the balance.
    EXPECT_EQ(*account_balance(*db, books.medi, BalanceLimit::on_or_before(QDate(2007, 3, 31))),
              money("-380"));
}

// ---------------------------------------------------------------- the carry

QByteArray digest(const QString& path) {
    // Hashes the file's whole content, so a comparison before and after also catches a write that
    // leaves the tables looking the same.
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Last year's file with journal rows of every date, and this year's, whose
// accounts and products remember their old codes (or none, or a stale one).
struct Years {
    // Two separate files. Codes in old_* are valid only in old_year and the others only in
    // current; the two sets meet only through the old_code columns.
    Shop old_year;
    Shop current;
    // Old Ravi gets no opening balance of his own here, and old Idle gets no journal rows, so the
    // carry is tried with each of the two parts missing.
    qint64 old_a = 0, old_b = 0, old_idle = 0, old_prod = 0;
    qint64 a = 0, b = 0, idle = 0, unknown = 0, fresh = 0, prod = 0, prod_new = 0;
    // The old file is filled first, because the links written into the current file need the codes
    // it hands out.
    Years() {
        old_a = old_year.add_account(QStringLiteral("Medi"), 24);
        old_b = old_year.add_account(QStringLiteral("Ravi"), 24);
        old_idle = old_year.add_account(QStringLiteral("Idle"), 24);
        old_prod = old_year.add_product(QStringLiteral("Crocin"), QStringLiteral("10"));
        {
            auto db = old_year.open();
            // Medi ends at 100.25 + 30.10 - 500 + 7 = -362.65. Ravi is on the other side of the
            // same three rows and moves by -30.10 + 500 - 7 = 462.90.
            set_opbal(*db, old_a, "100.25");
            set_opbal(*db, old_idle, "-40");
            post(*db, 1, "2025-04-01", "30.10", old_a, old_b);
            post(*db, 2, "2026-03-31 20:00:00", "500", old_b, old_a);
            post(*db, 3, "2027-01-01", "7", old_a, old_b);  // any date counts
            // The text the Racks carry has to bring over to the product linked to this one.
            db->exec(QStringLiteral("UPDATE medicines SET ext2 = 'R-12' WHERE mcode = ?"),
                     {old_prod});
        }
        a = current.add_account(QStringLiteral("Medi"), 24);
        b = current.add_account(QStringLiteral("Ravi"), 24);
        idle = current.add_account(QStringLiteral("Idle"), 24);
        unknown = current.add_account(QStringLiteral("Gone"), 24);
        fresh = current.add_account(QStringLiteral("Fresh"), 24);
        prod = current.add_product(QStringLiteral("Crocin"), QStringLiteral("10"));
        prod_new = current.add_product(QStringLiteral("Dolo"), QStringLiteral("15"));
        auto db = current.open();
        // 99999 is the stale link: it names no account of the old file. Fresh is left out on
        // purpose and keeps no link at all.
        const std::pair<qint64, qint64> links[] = {
            {a, old_a}, {b, old_b}, {idle, old_idle}, {unknown, 99999}};
        for (const auto& [code, old_code] : links)
            db->exec(QStringLiteral("UPDATE ledger_acts SET old_code = ? WHERE code = ?"),
                     {old_code, code});
        // A marker: whatever still reads 1 after a carry was not written.
        for (qint64 c : {a, b, idle, unknown, fresh}) set_opbal(*db, c, "1");
        db->exec(QStringLiteral("UPDATE medicines SET old_code = ? WHERE mcode = ?"),
                 {old_prod, prod});
        // The marker for products: this one has no old code, so its X must outlive the carry.
        db->exec(QStringLiteral("UPDATE medicines SET ext2 = 'X' WHERE mcode = ?"), {prod_new});
    }
    // Opens a new connection for each reading, so it sees what was stored in the file and not the
    // state of some connection still at work. The code must exist, since the row is dereferenced
    // unchecked.
    Currency opbal(qint64 code) const {
        return current.open()
            ->query_one(QStringLiteral("SELECT opbal FROM ledger_acts WHERE code = ?"), {code})
            ->currency(QStringLiteral("opbal"));
    }
};

TEST(Carry, TakesTheOldAccountsBalanceOverAllItsRowsAsTheOpeningBalance) {
    Years y;
    // Taken before the first carry, so it stands for the file as the fixture left it.
    const QByteArray before = digest(y.old_year.file());
    // The carry replaces the opening balance and does not add to it. If the second press added,
    // Medi would read -725.30.
    for (int press = 0; press < 2; ++press) {  // twice: the same figures
        const Outcome o =
            carry_from_old_file(CarryKind::ClosingBalances, y.old_year.file(), y.current.file());
        ASSERT_TRUE(o.ok) << o.message.text.toStdString();
        EXPECT_EQ(o.message.text, "RECORDS UPDATED");
        EXPECT_EQ(o.message.icon, msg::Icon::None);
        EXPECT_EQ(o.message.title, "");
        auto old = y.old_year.open();
        // The expected figure comes from the journal code itself, with no date limit, so the old
        // rows of 2025, 2026 and 2027 are all in it.
        for (const auto& [code, old_code] :
             {std::pair{y.a, y.old_a}, std::pair{y.b, y.old_b}, std::pair{y.idle, y.old_idle}})
            EXPECT_EQ(y.opbal(code), *account_balance(*old, old_code));
        EXPECT_EQ(y.opbal(y.a), money("-362.65"));  // 100.25 + 30.10 - 500 + 7
        EXPECT_EQ(y.opbal(y.idle), money("-40"));   // no rows: its opening balance
        EXPECT_EQ(y.opbal(y.unknown), money("1"));  // no such old account: kept
        EXPECT_EQ(y.opbal(y.fresh), money("1"));    // old code 0: untouched
    }
    EXPECT_EQ(digest(y.old_year.file()), before);  // the old file is only read

    // The product is found through its old code and takes the old text R-12. The unlinked one
    // keeps its X and is not blanked.
    ASSERT_TRUE(carry_from_old_file(CarryKind::Racks, y.old_year.file(), y.current.file()).ok);
    EXPECT_EQ(
        y.current.value(QStringLiteral("SELECT ext2 FROM medicines WHERE mcode = ?"), {y.prod})
            .toString(),
        "R-12");
    EXPECT_EQ(
        y.current.value(QStringLiteral("SELECT ext2 FROM medicines WHERE mcode = ?"), {y.prod_new})
            .toString(),
        "X");
}

TEST(Carry, RefusesWhatIsNotLastYearsCompanyFileAndWritesNothing) {
    Years y;
    const QString dir = y.current.dir.path();
    // A file with the right ending but no database inside, so it passes the check on the name and
    // has to fail on being read.
    QFile text(dir + QStringLiteral("/notes.qdt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("these are notes, not a company file\n");
    text.close();
    // The first three are refused by name alone: nothing given, the current file itself, the wrong
    // ending. The last two have an acceptable name and fail only when opened, which gives the
    // other message.
    struct Case {
        QString file;
        const char* text;
    } cases[] = {
        {QString(), "INVALID FILE NAME"},
        {y.current.file(), "INVALID FILE NAME"},
        {dir + QStringLiteral("/report.sec"), "INVALID FILE NAME"},
        {dir + QStringLiteral("/missing.qdt"), "Error! UNABLE TO CONTINUE"},
        {dir + QStringLiteral("/notes.qdt"), "Error! UNABLE TO CONTINUE"},
    };
    // Both kinds of carry must refuse the same files with the same words.
    for (const Case& k : cases)
        for (CarryKind kind : {CarryKind::ClosingBalances, CarryKind::Racks}) {
            SCOPED_TRACE(k.file.toStdString());
            const Outcome o = carry_from_old_file(kind, k.file, y.current.file());
            EXPECT_FALSE(o.ok);
            EXPECT_EQ(o.message.text, k.text);
            EXPECT_EQ(o.message.icon, msg::Icon::None);
        }
    // SQLite by default creates a missing file when it opens one, so a refused carry could leave
    // an empty company file behind for the window to list.
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/missing.qdt")));
    EXPECT_EQ(y.opbal(y.a), money("1"));

    // Nothing related: with and without the full stop.
    y.current.open()->exec(QStringLiteral("UPDATE ledger_acts SET old_code = 0"));
    // The balances are linked through ledger_acts and the racks through medicines, so both tables
    // lose their links before the two carries are tried.
    y.current.open()->exec(QStringLiteral("UPDATE medicines SET old_code = 0"));
    EXPECT_EQ(carry_from_old_file(CarryKind::ClosingBalances, y.old_year.file(), y.current.file())
                  .message.text,
              "NO RELATED RECORDS FOUND.");
    EXPECT_EQ(
        carry_from_old_file(CarryKind::Racks, y.old_year.file(), y.current.file()).message.text,
        "NO RELATED RECORDS FOUND");
}

TEST(Carry, AFailureMidWriteChangesNoOpeningBalance) {
    Years y;
    // The trigger fails the update of one account only. Others may already have been written by
    // then, and they have to be taken back: the carry is one transaction, all or nothing.
    y.current.open()->exec(
        QStringLiteral(
            "CREATE TRIGGER refuse_b BEFORE UPDATE OF opbal ON ledger_acts WHEN NEW.code = %1 "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
            .arg(y.b));
    const Outcome o =
        carry_from_old_file(CarryKind::ClosingBalances, y.old_year.file(), y.current.file());
    EXPECT_FALSE(o.ok);
    // The exact wording is left open; what matters is that a failed carry does not report success.
    EXPECT_NE(o.message.text, "RECORDS UPDATED");
    // All three linked accounts are checked, so the test holds in whatever order the carry writes
    // them.
    for (qint64 c : {y.a, y.b, y.idle}) EXPECT_EQ(y.opbal(c), money("1"));
}

}  // namespace
}  // namespace qb::ledgers
