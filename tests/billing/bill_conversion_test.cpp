// Counter bills converted to cash bills: a day's list with its running sum,
// the listed bills of a range numbered on from the last cash bill in counter
// order, one bill at a time (a bill that fails stays a counter bill and stops
// the run), the refusals, and a range of cash bills printed.
#include "billing/bill_conversion.h"

#include <gtest/gtest.h>

#include "bill_shop.h"
#include "billing/bill_store.h"
#include "billing/billing_text.h"
#include "core/report/document.h"

using namespace qb;
using namespace qb::billing;
using qb::testing::BillShop;
using qb::testing::yes;
namespace t = qb::billing::text;

namespace {

// The helpers below default to this day, and listed() is called with no other, so a bill dated
// otherwise is in the file but not in the grid.
const QDate kDay(2026, 12, 13);

// A fresh fixture is built for each test, so bill numbers start anew. The product is added through
// shop while the members are being initialised, so shop has to stay declared before it.
struct ConvertFixture : ::testing::Test {
    BillShop shop;
    qint64 product = shop.add_product(QStringLiteral("Amoxil"), QStringLiteral("10"));

    // A saved line of a bill of the kind, quantity times rate as given.
    void line(db::Numbered column, qint64 number, const QDate& date, double units = 2,
              double rate = 5) {
        // The op follows the number column: the cash column gives the cash op, anything else the
        // counter op. The two have to agree, because numbers() reports both and a conversion
        // changes both.
        store::LineRow r;
        r.op = column == db::Numbered::CashBillNo ? kOutCashBill : kOutCounterBill;
        r.number_column = column;
        r.bill_no = number;
        r.inv_date = date;
        r.medcode = product;
        r.sqty = units;
        r.rate = Currency::from_double(rate);
        r.batch = QStringLiteral("B1");
        r.userid = 1;
        store::add_line(*shop.open(), r);
    }
    void counter(qint64 number, const QDate& date = kDay, int lines = 2) {
        // Two lines by default, so that a conversion reaching only part of a bill shows up in
        // numbers().
        for (int i = 0; i < lines; ++i) line(db::Numbered::CounterBillNo, number, date);
    }
    void cash(qint64 number, const QDate& date = kDay) {
        line(db::Numbered::CashBillNo, number, date);
    }
    // The grid as Show fills it for the day.
    std::vector<double> listed(const QDate& day = kDay) {
        std::vector<double> out;
        for (const CounterBill& b : counter_bills_of(day, shop.documents(BillKind::Counter)).bills)
            out.push_back(double(b.number));
        return out;
    }
    ConvertResult convert(const QString& from, const QString& to, const QDate& date = kDay,
                          const Ask& ask = yes) {
        // The list is read again at each call and is always that of kDay; date stands for the date
        // box alone. A bill converted by an earlier call has therefore left the list, and a test
        // can pass another date or none without changing which bills are listed.
        return convert_counter_bills({from, to, date, listed()}, shop.documents(BillKind::Counter),
                                     ask);
    }
    // "counter:cash" of every line, in key order.
    QString numbers() const {
        // The op follows as a third figure, and the number column not in use holds 0: "3:0:2" is a
        // line of counter bill 3, "0:3:1" a line of cash bill 3. The inner SELECT does the
        // sorting, as the aggregate has no order of its own here.
        return shop
            .value(QStringLiteral("SELECT GROUP_CONCAT(inv_no_counter || ':' || inv_no_cash || ':' "
                                  "|| op, ' ') FROM (SELECT * FROM bills ORDER BY count)"))
            .toString();
    }
};

}  // namespace

TEST_F(ConvertFixture, ShowListsTheDaysCounterBillsWithARunningSum) {
    line(db::Numbered::CounterBillNo, 3, kDay, 10, 10);   // 100.00
    line(db::Numbered::CounterBillNo, 4, kDay, 5, 10.1);  // 50.50
    line(db::Numbered::CounterBillNo, 5, kDay, 4, 2.5);   // 20.00 in two lines
    line(db::Numbered::CounterBillNo, 5, kDay, 4, 2.5);
    line(db::Numbered::CounterBillNo, 6, kDay.addDays(1));  // another day
    line(db::Numbered::CashBillNo, 7, kDay);                // another kind
    // Bill 5 has two lines but must come back as one entry of 20.00, and the last two lines must
    // add neither an entry nor anything to the running sum, which goes 100.00, 150.50, 170.50.
    const CounterDay day = counter_bills_of(kDay, shop.documents(BillKind::Counter));
    ASSERT_TRUE(day.outcome.ok);
    ASSERT_EQ(day.bills.size(), 3u);
    const char* expected[][3] = {
        {"3", "100.00", "100.00"}, {"4", "50.50", "150.50"}, {"5", "20.00", "170.50"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(QString::number(day.bills[i].number), QLatin1String(expected[i][0]));
        EXPECT_EQ(day.bills[i].amount.to_text2(), QLatin1String(expected[i][1]));
        EXPECT_EQ(day.bills[i].running.to_text2(), QLatin1String(expected[i][2]));
    }
    const CounterDay none = counter_bills_of(kDay.addDays(-1), shop.documents(BillKind::Counter));
    EXPECT_TRUE(none.bills.empty());
    EXPECT_EQ(none.outcome.message.text, t::kNoCounterBillsOnDate);
    EXPECT_EQ(none.outcome.message.title, t::kTitleDataNotTraced);
    // A null date is refused as invalid, which is a different answer from a valid day without
    // counter bills.
    EXPECT_EQ(counter_bills_of(QDate(), shop.documents(BillKind::Counter)).outcome.message.text,
              t::kInvalidData);
}

TEST_F(ConvertFixture, ListedBillsOfTheRangeContinueTheCashSeriesInCounterOrder) {
    // The highest cash number is 2, so the conversion has to go on at 3.
    cash(1, kDay.addDays(-1));
    cash(2, kDay);
    for (qint64 n : {3, 4, 5, 6, 7}) counter(n);
    counter(8, kDay.addDays(1));  // in the range, not in the day's list
    shop.exec(QStringLiteral("UPDATE bills SET transfer = -1 WHERE inv_no_counter = 5"));

    // Counter bills are typed with a minus sign, so this is the range 4 to 8. Bill 3 lies below it
    // and bill 8 is not in the day's list; 4, 5, 6 and 7 become 3, 4, 5 and 6.
    const ConvertResult r = convert(QStringLiteral("-4"), QStringLiteral("-8"));
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    EXPECT_EQ(r.outcome.message.text, t::kConvertedSuccessfully);
    EXPECT_TRUE(r.numbered);
    EXPECT_EQ(r.first, 3);
    EXPECT_EQ(r.last, 6);
    // A converted line keeps its key, so it stays in its place in this string: its counter number
    // turns to 0, the cash number is filled in and the op goes from 2 to 1. Both lines of bills 3
    // and 8 are as they were.
    EXPECT_EQ(numbers(), QStringLiteral("0:1:1 0:2:1 3:0:2 3:0:2 0:3:1 0:3:1 0:4:1 0:4:1 0:5:1 "
                                        "0:5:1 0:6:1 0:6:1 8:0:2 8:0:2"));
    // Everything else of the lines stays, the transfer mark included.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM bills WHERE inv_no_cash = 4 AND "
                                        "transfer AND inv_date = '2026-12-13' AND sqty = 2")),
              2);

    // A range in which no listed bill falls converts nothing, successfully.
    const ConvertResult none = convert(QStringLiteral("-8"), QStringLiteral("-8"));
    EXPECT_EQ(none.outcome.message.text, t::kConvertedSuccessfully);
    // An empty run is told by last being one below first: 7 would have been the next number, 6 is
    // still the last one used.
    EXPECT_EQ(none.first, 7);
    EXPECT_EQ(none.last, 6);
}

TEST_F(ConvertFixture, ABillThatFailsStaysACounterBillAndStopsTheRun) {
    cash(1);
    for (qint64 n : {3, 4, 5}) counter(n);
    // The second bill's second line refuses to change.
    shop.exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON bills WHEN OLD.inv_no_counter = 4 AND OLD.count = "
        "(SELECT MAX(count) FROM bills WHERE inv_no_counter = 4) BEGIN SELECT RAISE(ABORT, "
        "'refused'); END"));
    // The trigger refuses the last line of bill 4, not its first, so finding both lines still at
    // 4:0:2 shows that a bill is converted whole or not at all.
    const ConvertResult r = convert(QStringLiteral("-3"), QStringLiteral("-5"));
    EXPECT_FALSE(r.outcome.ok);
    EXPECT_EQ(r.outcome.message.text, t::bill_not_converted(4));
    // The bills done before the failure stay done and are still reported: bill 3 became cash bill
    // 2, hence first and last are both 2. Bill 5 was never reached.
    EXPECT_TRUE(r.numbered);
    EXPECT_EQ(r.first, 2);
    EXPECT_EQ(r.last, 2);
    EXPECT_EQ(numbers(), QStringLiteral("0:1:1 0:2:1 0:2:1 4:0:2 4:0:2 5:0:2 5:0:2"));
}

TEST_F(ConvertFixture, TheLastCashBillsDateGuardsTheConversion) {
    counter(3);
    // No cash bill yet: nothing to protect, the series starts at 1.
    const ConvertResult first = convert(QStringLiteral("-3"), QStringLiteral("-3"), QDate());
    EXPECT_TRUE(first.outcome.ok) << first.outcome.message.text.toStdString();
    EXPECT_EQ(first.first, 1);

    counter(4);
    // Cash bill 1 is the counter bill just converted. Moving it to the 14th puts kDay, the 13th,
    // one day before the last cash bill.
    shop.exec(QStringLiteral("UPDATE bills SET inv_date = '2026-12-14' WHERE inv_no_cash = 1"));
    const struct {
        const char* name;
        QDate date;
        bool converts;
    } cases[] = {{"the day before the last cash bill", kDay, false},
                 {"no date in the box", QDate(), false},
                 {"the last cash bill's own day", kDay.addDays(1), true}};
    // The order of the cases matters: the two refusals must leave bill 4 untouched so that the
    // last case still has it to convert.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ConvertResult r = convert(QStringLiteral("-4"), QStringLiteral("-4"), c.date);
        EXPECT_EQ(r.outcome.ok, c.converts) << r.outcome.message.text.toStdString();
        if (!c.converts) {
            EXPECT_EQ(r.outcome.message.text, t::kCannotConvertDate);
            EXPECT_EQ(r.outcome.message.title, t::kTitleRegret);
            EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM bills WHERE "
                                                "inv_no_counter = 4")),
                      2);
        }
    }
    // The allowed case moved both lines and took the number after cash bill 1.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM bills WHERE inv_no_cash = 2")), 2);
}

TEST_F(ConvertFixture, InputIsRefusedBeforeTheFileIsOpened) {
    counter(3);
    // Both boxes need a number below zero, so "3", "0" and an empty text are refused. The order is
    // judged without the sign: "-7" to "-3" runs from 7 down to 3. The last case differs from a
    // range holding a bill that is merely unlisted, which ends in success: here no counter bill
    // has a number from 10 to 12.
    const struct {
        const char* from;
        const char* to;
        bool answer;
        QString message;
        ConvertField focus;
    } cases[] = {
        {"3", "-7", true, t::kInvalidCashBillNo, ConvertField::From},
        {"", "-7", true, t::kInvalidCashBillNo, ConvertField::From},
        {"-3", "7", true, t::kInvalidCashBillNo, ConvertField::To},
        {"-3", "0", true, t::kInvalidCashBillNo, ConvertField::To},
        {"-7", "-3", true, t::kFromAboveTo, ConvertField::From},
        {"-3", "-3", false, t::kNothingConverted, ConvertField::None},
        {"-10", "-12", true, t::kNoCounterBillsInRange, ConvertField::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.to);
        std::vector<QString> asked;
        const ConvertResult r = convert(QString::fromLatin1(c.from), QString::fromLatin1(c.to),
                                        kDay, [&](const msg::Message& m) {
                                            asked.push_back(m.text);
                                            return c.answer;
                                        });
        EXPECT_FALSE(r.outcome.ok);
        EXPECT_FALSE(r.numbered);
        EXPECT_EQ(r.outcome.message.text, c.message);
        EXPECT_EQ(r.outcome.focus, c.focus);
        // Faults in the boxes are found before the question is put. The other two refusals come
        // after it: one is the answer no, the other follows a yes.
        if (c.message == t::kInvalidCashBillNo || c.message == t::kFromAboveTo) {
            EXPECT_TRUE(asked.empty());
        } else {
            ASSERT_EQ(asked.size(), 1u);
            // The question repeats the boxes as typed, minus signs included.
            EXPECT_EQ(asked[0],
                      t::convert_question(QString::fromLatin1(c.from), QString::fromLatin1(c.to)));
        }
    }
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM bills WHERE inv_no_counter = 3")), 2);
}

TEST_F(ConvertFixture, PrintCashBillsChecksTheRangeAndPrintsOnlyBillsThatExist) {
    const struct {
        const char* from;
        const char* to;
        bool asks;
        QString message;
    } checks[] = {
        {"5", "25", false, QString()},
        {"5", "26", true, QString()},
        {"0", "9", false, t::kPrintInvalidBillNo},
        {"", "9", false, t::kPrintInvalidBillNo},
        {"5", "", false, t::kPrintInvalidBillNo},
        {"10", "9", false, t::kPrintFromAboveTo},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(std::string(c.from) + " " + c.to);
        bool asked = false;
        const ConvertOutcome o = check_cash_print(
            QString::fromLatin1(c.from), QString::fromLatin1(c.to), [&](const msg::Message& m) {
                // Set by the message's text, so some other question would not pass for the one
                // about many bills.
                asked = m.text == t::kManyBillsToPrint;
                return true;
            });
        EXPECT_EQ(asked, c.asks);
        EXPECT_EQ(o.ok, c.message.isEmpty());
        EXPECT_EQ(o.message.text, c.message);
    }

    shop.copy_layouts();
    // Numbers 3 and 5 of the range are missing, so three prints are expected from five numbers.
    for (qint64 n : {1, 2, 4}) cash(n);
    std::vector<QString> printed;
    report::ScopedDestination capture([&](const report::Delivery& d, QString*) {
        printed.push_back(d.layout);
        return true;
    });
    report::ReportControl crpt1;
    // Stands ready before the printing starts, so that a message shown for a missing number would
    // be recorded.
    msg::Script quiet;
    EXPECT_EQ(print_cash_bills(QStringLiteral("1"), QStringLiteral("5"),
                               shop.documents(BillKind::Cash), crpt1),
              3);
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_TRUE(printed.front().endsWith(QStringLiteral("s1e.qrb")));
    EXPECT_TRUE(quiet.shown().empty());  // the missing numbers say nothing
}
