// The new financial year: the new file's books and stock against the old
// file's, computed apart; the checks that refuse a name or a date; option 3
// run twice; a station killed in the middle of Make.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/db/numbering.h"
#include "core/program_dir.h"
#include "purchases/note_register.h"
#include "purchases/stock_documents.h"
#include "reports/stock/stock_as_on.h"
#include "station/messages.h"
#include "support/stations.h"
#include "year/year_text.h"
#include "year_fixture.h"

using namespace qb;
using qb::testing::OldYear;
using year::NewYearOption;
namespace t = qb::year::text;

namespace {

std::unique_ptr<db::Database> open_file(const QString& path) {
    return db::Database::open(path, db::OpenMode::Shared);
}

// Maps each account code to its amount in one column. The column name is put into the SQL text
// because a bound parameter can stand only for a value, so callers pass fixed names.
std::map<qint64, Currency> column_of(db::Database& db, const char* column) {
    std::map<qint64, Currency> out;
    for (const db::Row& r : db.query(
             QStringLiteral("SELECT code, %1 AS v FROM ledger_acts").arg(QLatin1String(column))))
        out[r.integer(QStringLiteral("code"))] = r.currency(QStringLiteral("v"));
    return out;
}

// In the expected figures below, an account of any other type is not carried: its closing balance
// goes into account 44 and it opens the new year at zero.
bool carried(const QString& p_type) {
    return p_type == QStringLiteral("Asset") || p_type == QStringLiteral("Liabilities");
}

// Hidden files are listed too, so a leftover cannot escape the checks, and the order by name lets
// two listings be compared directly.
QStringList files_in(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

TEST(NewYear, TheNewFileCarriesTheStockOnHandAndWithOptionTwoTheBalanceSheet) {
    for (const NewYearOption option : {NewYearOption::NoBalances, NewYearOption::WithBalances}) {
        SCOPED_TRACE(static_cast<int>(option));
        // Each option gets its own old year, so the name Next Year is free both times and the
        // second pass does not see a closbal written by the first.
        OldYear old;
        const std::map<qint64, Currency> closing = old.closing();
        const std::map<qint64, QString> types = old.types();
        std::map<qint64, OldYear::Stock> old_stock;
        qint64 old_rows = 0;
        {
            auto db = old.open();
            old_stock = OldYear::stock_of(*db, true);
            old_rows = db->scalar(QStringLiteral("SELECT COUNT(*) FROM daybok")).toLongLong();
        }
        // Read before Make runs, since option 2 writes this column in the old file. The lambda
        // keeps the handle local, so it is out of scope when Make starts.
        const std::map<qint64, Currency> old_closbal = [&] {
            auto db = old.open();
            return column_of(*db, "closbal");
        }();

        std::vector<QString> statuses;
        year::NewYearProgress progress;
        progress.status = [&](const QString& s) { statuses.push_back(s); };
        const year::NewYearResult res =
            year::make_new_year(old.request(option, QStringLiteral("Next Year")), {}, progress);
        ASSERT_TRUE(res.outcome.ok) << res.outcome.message.text.toStdString();
        EXPECT_TRUE(res.made);
        EXPECT_EQ(res.outcome.message.text, t::kOver);
        // Only the last status is compared, so the steps reported on the way may change without
        // breaking the test.
        EXPECT_EQ(statuses.back(),
                  option == NewYearOption::WithBalances ? t::kCreatedWithBalances : t::kCreated);
        const QString made = old.company_file(QStringLiteral("Next Year"));
        ASSERT_TRUE(QFileInfo::exists(made));
        EXPECT_FALSE(files_in(old.dir.path()).join(u' ').contains(QStringLiteral(".part")));
        EXPECT_FALSE(QFileInfo::exists(
            QDir(scratch_dir(old.dir.path())).filePath(QStringLiteral("temp.qdt"))));

        std::unique_ptr<db::Database> db;
        // Accounts: the balance-sheet accounts open at their closing balance, 44
        // with the net result of the others, everything else at 0.
        db = open_file(made);
        const std::map<qint64, Currency> opbal = column_of(*db, "opbal");
        // Suppose account 44 closes at 50 and the accounts that are not carried close at -500 and
        // 300. Then net is -200 and 44 must open at -150. The amounts only move into 44, so the
        // total over all accounts stays the same, which the comparison of total_new with total_old
        // relies on.
        Currency net, total_old, total_new;
        for (const auto& [code, c] : closing) {
            total_old += c;
            if (!carried(types.at(code)) && code != 44) net += c;
        }
        for (const auto& [code, o] : opbal) {
            total_new += o;
            // Starts at zero and stays there without balances, or for an account that is not
            // carried. The lookups with at() throw for a code the old file does not have, so an
            // unexpected account fails the test instead of passing as zero.
            Currency expected;
            if (option == NewYearOption::WithBalances) {
                if (code == 44)
                    expected = closing.at(44) + net;
                else if (carried(types.at(code)))
                    expected = closing.at(code);
            }
            EXPECT_EQ(o, expected) << "account " << code;
        }
        // Guards the test data: with a net of zero, the check on account 44 would pass even if the
        // result of the other accounts were never added.
        EXPECT_FALSE(net.is_zero());
        EXPECT_EQ(total_new, option == NewYearOption::WithBalances ? total_old : Currency{});
        // Nothing has been posted in the new year yet, so the current opening and the closing
        // balance both equal the opening balance.
        EXPECT_EQ(column_of(*db, "cur_opbal"), opbal);
        EXPECT_EQ(column_of(*db, "closbal"), opbal);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ledger_acts WHERE op_dt <> "
                                            "'2027-04-01'"))
                      .toLongLong(),
                  0);

        // Stock: the units on hand and their value at cost, product by product.
        const auto new_stock = OldYear::stock_of(*db, false);
        // Equal sizes, together with every old product being found below, mean that the new file
        // has no product the old one lacks.
        ASSERT_EQ(new_stock.size(), old_stock.size());
        for (const auto& [product, s] : old_stock) {
            ASSERT_TRUE(new_stock.count(product)) << product;
            EXPECT_EQ(new_stock.at(product).units, s.units) << product;
            EXPECT_EQ(new_stock.at(product).value, s.value) << product;
        }
        // Looks a batch up by the counter it had in the old file, so these checks also require a
        // carried batch to keep its counter. The result is empty when there is no such row.
        const auto batch = [&](qint64 counter) {
            return db->query_one(QStringLiteral("SELECT * FROM inventory WHERE counter = ?"),
                                 {counter});
        };
        const auto bought = batch(old.bought);
        ASSERT_TRUE(bought);
        // With a packing of 1, the quantity counts single units and the rate is the cost of one:
        // 1070 at 4.5000 come to 4815.
        EXPECT_EQ(bought->integer(QStringLiteral("op")), 1);
        EXPECT_EQ(bought->text(QStringLiteral("packing")), QStringLiteral("1"));
        EXPECT_EQ(bought->real(QStringLiteral("pur_sqty")), 1070);
        EXPECT_EQ(bought->currency(QStringLiteral("pur_rate")).to_text4(),
                  QStringLiteral("4.5000"));
        EXPECT_EQ(bought->date(QStringLiteral("vdate")), QDate(2003, 3, 31));
        // A batch with nothing left on hand has no row in the new file.
        EXPECT_FALSE(batch(old.sold_out));
        const auto dn = batch(old.dn);
        ASSERT_TRUE(dn);
        // The delivery note stays apart from bought stock with op 4. It holds 5 at 30.0000, the
        // quantity and rate that a later conversion bills as 150.00.
        EXPECT_EQ(dn->integer(QStringLiteral("op")), 4);
        EXPECT_EQ(dn->real(QStringLiteral("pur_sqty")), 5);
        EXPECT_EQ(dn->currency(QStringLiteral("pur_rate")).to_text4(), QStringLiteral("30.0000"));
        EXPECT_EQ(dn->date(QStringLiteral("vdate")), QDate(2026, 4, 10));
        EXPECT_EQ(batch(old.cn)->integer(QStringLiteral("op")), 3);
        const auto zero = batch(old.zero_pack);
        ASSERT_TRUE(zero);
        // The 5 units count as stock although their rate is zero, so they add nothing to its
        // value.
        EXPECT_EQ(zero->real(QStringLiteral("pur_sqty")), 5);
        EXPECT_TRUE(zero->currency(QStringLiteral("pur_rate")).is_zero());
        EXPECT_TRUE(qb::testing::stock_agrees(*db));

        // Documents gone, the year's dates and counters, numbering afresh.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM bills")).toLongLong(), 0);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM daybok")).toLongLong(), 0);
        const auto super = db->query_one(QStringLiteral("SELECT * FROM super"));
        EXPECT_EQ(super->date(QStringLiteral("dt1")), QDate(2027, 4, 1));
        EXPECT_EQ(super->date(QStringLiteral("dt2")), QDate(2028, 3, 31));
        for (const char* c : {"max_rec_vno", "max_pay_vno", "max_j_vno", "max_prno", "max_srno",
                              "max_ce_vno", "max_cr_note_no", "max_db_note_no"})
            EXPECT_EQ(super->integer(QString::fromLatin1(c)), 0) << c;
        {
            // The numbers are drawn inside a block of their own, so this second handle is closed
            // before the reads that follow.
            auto locked = db::Database::open(made, db::OpenMode::Exclusive);
            EXPECT_EQ(db::next_number(*locked, db::Numbered::CreditBillNo), 1);
            EXPECT_EQ(db::next_number(*locked, db::Numbered::CashBillNo), 1);
            // above the highest register number carried, 9
            EXPECT_EQ(db::next_shared_vno(*locked), 10);
        }
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT CAST(logged AS INTEGER) FROM users WHERE "
                                            "userid = 2"))
                      .toInt(),
                  -1);

        // The old file: its documents as they were; closbal written by option 2 only.
        auto before = old.open();
        EXPECT_EQ(before->scalar(QStringLiteral("SELECT COUNT(*) FROM daybok")).toLongLong(),
                  old_rows);
        EXPECT_EQ(column_of(*before, "closbal"),
                  option == NewYearOption::WithBalances ? closing : old_closbal);
    }
}

TEST(NewYear, MakeRefusesANameOrADateThatCannotBeAndMakesNothing) {
    OldYear old;
    // Makes Other a company already in use. The entry " oTHER " below must match it once the
    // spaces are trimmed and case is ignored.
    QFile::copy(old.file(), old.company_file(QStringLiteral("Other")));
    // Each case spoils one field of a request that is otherwise valid, so the message and the
    // focused field show which check refused it.
    struct Case {
        const char* what;
        const char* name;
        const char* first;
        const char* last;
        QString message;
        year::NewYearField focus;
    } cases[] = {
        {"no name", "  ", "01/04/2027", "31/03/2028", t::kGiveValidName,
         year::NewYearField::NewName},
        {"up a folder", "../x", "01/04/2027", "31/03/2028", station::text::kInvalidCompanyName,
         year::NewYearField::NewName},
        {"into a folder", "a/b", "01/04/2027", "31/03/2028", station::text::kInvalidCompanyName,
         year::NewYearField::NewName},
        {"a listed name in other case", " oTHER ", "01/04/2027", "31/03/2028", t::kDuplicateName,
         year::NewYearField::NewName},
        {"no such day", "New", "31/02/2027", "31/03/2028", t::kInvalidDate,
         year::NewYearField::FirstDay},
        {"last before first", "New", "01/04/2027", "31/03/2027", t::kInvalidDate,
         year::NewYearField::LastDay},
    };
    // Taken after the copy above and compared once at the end, so a file left by any of the
    // refused requests shows up.
    const QStringList before = files_in(old.dir.path());
    for (const Case& c : cases) {
        year::NewYearRequest r =
            old.request(NewYearOption::WithBalances, QString::fromLatin1(c.name));
        // Dates go in as typed text, day first. 31/02/2027 fails because there is no such day.
        // 31/03/2027 is a real day, but it comes before the first day, 01/04/2027, so the last day
        // gets the focus.
        r.first_day = QString::fromLatin1(c.first);
        r.last_day = QString::fromLatin1(c.last);
        const year::NewYearResult res = year::make_new_year(r);
        EXPECT_FALSE(res.outcome.ok) << c.what;
        EXPECT_EQ(res.outcome.message.text, c.message) << c.what;
        EXPECT_EQ(res.outcome.focus, c.focus) << c.what;
    }
    // The names and dates are valid here, so the only thing left to refuse is the empty old
    // company.
    year::NewYearRequest none = old.request(NewYearOption::NoBalances, QStringLiteral("New"));
    none.old_company.clear();
    EXPECT_EQ(year::make_new_year(none).outcome.message.text, t::kSelectDataFiles);
    EXPECT_EQ(files_in(old.dir.path()), before);
}

TEST(NewYear, OptionThreeCarriesTheClosingBalancesOnceHoweverOftenItRuns) {
    OldYear old;
    ASSERT_TRUE(
        year::make_new_year(old.request(NewYearOption::NoBalances, QStringLiteral("Next"))).made);
    const QString next = old.company_file(QStringLiteral("Next"));
    // The new year has begun: a closing list was taken there already.
    open_file(next)->exec(QStringLiteral("UPDATE ledger_acts SET closbal = ? WHERE code = 1"),
                          {QVariant::fromValue(Currency::from_units(250))});
    // These figures are worked out by the fixture from the old year and do not depend on what
    // option 3 writes, so both runs are held to the same numbers.
    const std::map<qint64, Currency> closing = old.closing();
    const std::map<qint64, QString> types = old.types();
    Currency net;
    for (const auto& [code, c] : closing)
        if (!carried(types.at(code)) && code != 44) net += c;

    year::NewYearRequest r = old.request(NewYearOption::CarryBalances, QString());
    // Option 3 needs the name of a file that exists already, where the options that make a file
    // refuse such a name as a duplicate.
    r.new_company = QStringLiteral("Next");
    // The second run must give the same figures as the first. Adding the balances again instead of
    // setting them would double every carried account.
    for (int run = 1; run <= 2; ++run) {
        std::vector<QString> statuses;
        year::NewYearProgress progress;
        progress.status = [&](const QString& s) { statuses.push_back(s); };
        const year::NewYearResult res = year::make_new_year(r, {}, progress);
        ASSERT_TRUE(res.outcome.ok) << res.outcome.message.text.toStdString();
        // Balances go into a file that is already there, so a successful run still reports that no
        // file was made.
        EXPECT_FALSE(res.made);
        EXPECT_TRUE(res.notices.empty());
        EXPECT_EQ(statuses.back(), t::kBalancesUpdated);
        auto db = open_file(next);
        const auto opbal = column_of(*db, "opbal");
        const auto closbal = column_of(*db, "closbal");
        for (const auto& [code, o] : opbal) {
            Currency expected;
            if (code == 44)
                expected = closing.at(44) + net;
            else if (carried(types.at(code)))
                expected = closing.at(code);
            EXPECT_EQ(o, expected) << "run " << run << " account " << code;
            // Account 1 keeps the 250 by which its closing balance stood above its opening. If
            // 1000 is carried in, closbal is 1250 after the first run and still 1250 after the
            // second, while for the other accounts it equals the opening balance.
            EXPECT_EQ(closbal.at(code),
                      expected + (code == 1 ? Currency::from_units(250) : Currency{}))
                << "run " << run << " account " << code;
        }
        auto before = old.open();
        // The old file's closbal is brought up to the computed closing balances as well, and the
        // second run leaves it there.
        EXPECT_EQ(column_of(*before, "closbal"), closing);
    }

    // The old company's own name, with a space in front and in capitals, must still be recognised;
    // otherwise a year could be carried into itself.
    r.new_company = QStringLiteral(" ") + old.company().toUpper();
    const year::NewYearResult itself = year::make_new_year(r);
    EXPECT_FALSE(itself.outcome.ok);
    EXPECT_EQ(itself.outcome.message.text, t::kDuplicateName);
}

TEST(NewYear, AStationKilledInTheMiddleOfMakeLeavesNoNewFileAndTheOldOneAsItWas) {
    for (const char* stage : {"copied", "written", "compacted"}) {
        SCOPED_TRACE(stage);
        OldYear old;
        // Opens the old file anew for each reading and lets go of it at once, so this process
        // holds no handle while the station works, and the second reading shows what is on disk
        // after the kill.
        const auto old_closbal = [&] {
            auto db = old.open();
            return column_of(*db, "closbal");
        };
        const auto before = old_closbal();
        auto station = qb::testing::start_station(
            QStringLiteral("year_maker"),
            {old.dir.path(), old.company(), QStringLiteral("Next"), QString::fromLatin1(stage)});
        // The number is how many lines are read from the station before it is killed: 1 for
        // copied, 2 for written and 3 for compacted.
        qb::testing::kill_after_lines(*station, stage == QStringLiteral("copied")    ? 1
                                                : stage == QStringLiteral("written") ? 2
                                                                                     : 3);
        // Holds at the compacted stage too, so the file may take its final name only after that
        // last stage. A company file that can be seen is therefore a finished one.
        EXPECT_FALSE(QFileInfo::exists(old.company_file(QStringLiteral("Next"))));
        EXPECT_EQ(old_closbal(), before);
        EXPECT_TRUE(qb::testing::journal_balances(old.file()));
        // The next Make clears what the killed one left and is whole.
        const year::NewYearResult again =
            year::make_new_year(old.request(NewYearOption::WithBalances, QStringLiteral("Next")));
        // Uses the same name as the killed run, so what that run left must not count as a
        // duplicate.
        ASSERT_TRUE(again.made) << again.outcome.message.text.toStdString();
        EXPECT_FALSE(files_in(old.dir.path()).join(u' ').contains(QStringLiteral(".part")));
    }
}

TEST(NewYear, The2011RatesWorkEveryBatchBackFromItsMrpAndRenameTheVatAccounts) {
    OldYear old;
    // The qualified call picks the add_batch of Shop even if OldYear declares one of its own. The
    // starting unit_rate of 11.4 is the MRP of 114 divided by 10 with the tax still in it, so a
    // batch that was not reworked is easy to tell.
    const auto add = [&](qint64 product, double vat) {
        qb::testing::BatchRow b;
        b.product = product;
        b.op = 1;
        b.paid = 10;
        b.packing = QStringLiteral("1");
        b.pur_rate = Currency::from_double(9);
        b.sale_vat = vat;
        b.mrp = Currency::from_units(114);
        b.unit_rate = Currency::from_double(11.4);
        return old.Shop::add_batch(b);
    };
    const qint64 at_13_5 = add(old.amoxil, 13.5);
    const qint64 at_12_5 = add(old.amoxil, 12.5);
    const qint64 at_4 = add(old.amoxil, 4);
    // The code 999999 stands for a product that does not exist, which leaves the batch with an MRP
    // but no product row to go with it.
    const qint64 no_product = add(999999, 13.5);
    year::NewYearRequest r = old.request(NewYearOption::NoBalances, QStringLiteral("Next"));
    r.vat_2011 = true;
    ASSERT_TRUE(year::make_new_year(r).made);

    auto db = open_file(old.company_file(QStringLiteral("Next")));
    // The MRP includes the tax, so the expected rate is 114 / (1 + VAT / 100) / 10. At 14 % that
    // is 100 / 10 = 10.0000, at 12.5 % 101.3333 / 10 = 10.1333, and at 4 % 109.6154 / 10 =
    // 10.9615. Only 13.5 % changes its rate of tax, and the batch without a product keeps both its
    // 13.5 and its 11.4000.
    const struct {
        const char* what;
        qint64 batch;
        double vat;
        const char* unit_rate;
    } cases[] = {
        {"13.5 % becomes 14 %", at_13_5, 14, "10.0000"},
        {"12.5 % by its own rate", at_12_5, 12.5, "10.1333"},
        {"4 % by its own rate", at_4, 4, "10.9615"},
        {"a batch without its product as it was", no_product, 13.5, "11.4000"},
    };
    for (const auto& c : cases) {
        const auto b =
            db->query_one(QStringLiteral("SELECT * FROM inventory WHERE counter = ?"), {c.batch});
        ASSERT_TRUE(b) << c.what;
        EXPECT_EQ(b->real(QStringLiteral("ch_vat")), c.vat) << c.what;
        EXPECT_EQ(b->currency(QStringLiteral("unit_rate")).to_text4(),
                  QString::fromLatin1(c.unit_rate))
            << c.what;
    }
    // Without vat_2011 this batch comes over with op 3, as the first test checks; with it set, the
    // batch must arrive with op 1.
    EXPECT_EQ(db->query_one(QStringLiteral("SELECT op FROM inventory WHERE counter = ?"), {old.cn})
                  ->integer(QStringLiteral("op")),
              1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT pasword_tax FROM super")).toString(),
              QStringLiteral("6"));
    // The expected names come from the shared table, so this checks that each entry reaches its
    // account, not that the wording is right.
    for (const auto& a : t::kVat2011Accounts) {
        const auto row = db->query_one(
            QStringLiteral("SELECT Name, addr1 FROM ledger_acts WHERE code = ?"), {a.code});
        EXPECT_EQ(row->text(QStringLiteral("Name")), QString::fromLatin1(a.name));
        EXPECT_EQ(row->text(QStringLiteral("addr1")), QString::fromLatin1(a.heading));
    }
}

TEST(NewYear, MakeWaitsForTheBillsStillOnTheCounterAndNamesThem) {
    OldYear old;
    billing::BillState s(billing::BillKind::Cash);
    s.current_slot = 1;
    qb::testing::key_line(s, old, old.amoxil, QStringLiteral("50"));
    // Keying the line has already put a row into bills although nothing was saved. Its number is
    // read back because the refusal has to name this very bill.
    const qint64 serial =
        old.open()->scalar(QStringLiteral("SELECT srno FROM bills WHERE srno > 0")).toLongLong();
    ASSERT_GT(serial, 0);
    const QStringList before = files_in(old.dir.path());
    const year::NewYearResult refused =
        year::make_new_year(old.request(NewYearOption::WithBalances, QStringLiteral("Next")));
    EXPECT_FALSE(refused.made);
    EXPECT_EQ(refused.outcome.message.title, t::kUnsavedBillsTitle);
    EXPECT_TRUE(refused.outcome.message.text.startsWith(t::kUnsavedBills));
    // Each waiting bill gets a line of its own in the message. With serial 7 it reads CASH BILL ID
    // NO 7 (SUPER): 1 line(s).
    EXPECT_TRUE(refused.outcome.message.text.contains(
        QStringLiteral("\nCASH BILL ID NO %1 (SUPER): 1 line(s)").arg(serial)))
        << refused.outcome.message.text.toStdString();
    EXPECT_EQ(files_in(old.dir.path()), before);

    // Saved, its units are sold; the new year carries what is left on hand.
    billing::BillHeader h;
    // The sale is dated before the new year's first day, 1 April 2027, so it belongs to the old
    // file.
    h.date = QDate(2026, 12, 13);
    ASSERT_TRUE(
        billing::save_bill(s, h, old.documents(billing::BillKind::Cash), qb::testing::yes).saved);
    // Read after the save, so the units just sold are already off, and before Make, so the figure
    // comes from the old file alone.
    const double on_hand = old.batch_units("a_sqty", old.bought);
    const year::NewYearResult made =
        year::make_new_year(old.request(NewYearOption::WithBalances, QStringLiteral("Next")));
    ASSERT_TRUE(made.made) << made.outcome.message.text.toStdString();
    auto next = open_file(old.company_file(QStringLiteral("Next")));
    // The sum takes in every batch of the product in the new file, so units carried by a second
    // batch, or carried twice, would make it differ from the one batch expected.
    EXPECT_EQ(next->scalar(QStringLiteral("SELECT SUM(pur_sqty) FROM inventory WHERE mcode = ?"),
                           {old.amoxil})
                  .toDouble(),
              on_hand);
    EXPECT_TRUE(qb::testing::stock_agrees(*next));
    EXPECT_TRUE(qb::testing::journal_balances(*next));
}

// An unconverted delivery note that sold part of its units: the new file keeps
// the quantities the conversion bills, and its stock as on a day of the new
// year is the stock it holds, before the conversion and after it.
TEST(NewYear, ADeliveryNoteSoldFromKeepsWhatItBillsAndTheStockItHolds) {
    OldYear old;
    // Gives the delivery note the number 5, by which load_note finds it further down.
    old.exec(QStringLiteral("UPDATE inventory SET prno = 5 WHERE counter = ?"), {old.dn});
    {
        billing::BillState s(billing::BillKind::Cash);
        s.current_slot = 1;
        qb::testing::key_line(s, old, old.delivered, QStringLiteral("20"));
        billing::BillHeader h;
        h.date = QDate(2026, 12, 13);
        ASSERT_TRUE(
            billing::save_bill(s, h, old.documents(billing::BillKind::Cash), qb::testing::yes)
                .saved);
    }
    // The note brought 5 packs of 10, so 50 units less the 20 sold leave 30.
    ASSERT_EQ(old.batch_units("a_sqty", old.dn), 30);
    ASSERT_TRUE(
        year::make_new_year(old.request(NewYearOption::NoBalances, QStringLiteral("Next"))).made);
    const QString made = old.company_file(QStringLiteral("Next"));

    // Every lot's stock as on the new year's first day against its units now.
    const auto as_on_agrees = [&] {
        // The report is filled into a scratch file of its own, which is opened below by the path
        // it returns; the new year's file supplies the other side of the comparison.
        const stock_reports::AsOnFill fill =
            stock_reports::fill_stock_as_on(made, old.dir.path(), QDate(2027, 4, 1));
        EXPECT_TRUE(fill.outcome.ok) << fill.outcome.message.text.toStdString();
        std::map<qint64, double> as_on, now;
        for (const db::Row& r :
             open_file(fill.scratch)
                 ->query(QStringLiteral(
                     "SELECT ref, t_sqty + t_fqty - b_sqty - b_fqty AS units FROM stk_rpt")))
            as_on[r.integer(QStringLiteral("ref"))] = r.real(QStringLiteral("units"));
        for (const db::Row& r :
             open_file(made)->query(QStringLiteral("SELECT counter, a_sqty FROM inventory")))
            now[r.integer(QStringLiteral("counter"))] = r.real(QStringLiteral("a_sqty"));
        // Whole maps are compared, so a lot missing from either side fails the test just as a
        // wrong quantity does.
        EXPECT_EQ(as_on, now);
        // Pins the note to a known figure, since two sides that were wrong in the same way would
        // still agree.
        EXPECT_EQ(now[old.dn], 30);
    };
    as_on_agrees();
    EXPECT_TRUE(qb::testing::stock_agrees(made));

    // The conversion bills the 5 packs delivered, 20 units of which were sold.
    const purchases::LoadedNote note = purchases::load_note(
        made, purchases::Window::Conversion, 5, old.supplier, false, 1, qb::testing::yes);
    ASSERT_TRUE(note.outcome.ok) << note.outcome.message.text.toStdString();
    ASSERT_EQ(note.rows.size(), 1u);
    // The supplier is owed for all that was delivered: 5 packs at 30.00 make 150.00. Billing only
    // the 30 units left, 3 packs, would come to 90.00.
    EXPECT_EQ(note.rows[0][purchases::col::kPaid], QStringLiteral("5"));
    EXPECT_EQ(note.rows[0][purchases::col::kAmount], QStringLiteral("150.00"));
    purchases::PurchaseBill bill;
    // The batch and counter cells are taken from the loaded row, which ties the bill to the
    // inventory row it converts.
    bill.batch_cells.push_back(note.rows[0][purchases::col::kBatch]);
    bill.counter_cells.push_back(note.rows[0][purchases::col::kCounter]);
    bill.supplier = old.supplier;
    bill.bill_no = QStringLiteral("MD/77");
    // Here the year has two digits: 2 April 2027, the day after the new year begins.
    bill.bill_date = bill.voucher_date = bill.due_date = QStringLiteral("02/04/27");
    const auto& boxes = purchases::posting_boxes();
    // The accounts follow the order of the posting boxes, so index i must mean the same box in
    // both. The one amount is placed by looking its box up by name, which keeps it right if the
    // boxes are reordered.
    for (size_t i = 0; i < boxes.size(); ++i) bill.accounts.accounts[i] = boxes[i].account;
    bill.accounts
        .amounts[static_cast<size_t>(purchases::posting_box_index(QStringLiteral("Text20")))] =
        QStringLiteral("150.00");
    const purchases::Registration r = purchases::register_conversion(made, bill, note.counters);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    const auto dn = open_file(made)->query_one(
        QStringLiteral("SELECT op, pur_sqty FROM inventory WHERE counter = ?"), {old.dn});
    // Conversion changes op from 4 to 0 and leaves pur_sqty at the 5 packs delivered. Cutting it
    // to what is left would take the 20 units sold off twice.
    EXPECT_EQ(dn->integer(QStringLiteral("op")), 0);
    EXPECT_EQ(dn->real(QStringLiteral("pur_sqty")), 5);
    // The same check runs again because the batch is now an ordinary purchase dated inside the new
    // year, and its stock on the first day must still come to 30.
    as_on_agrees();
    EXPECT_TRUE(qb::testing::stock_agrees(made));
    EXPECT_TRUE(qb::testing::journal_balances(made));
}
