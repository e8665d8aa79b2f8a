// Lines taken back (the grid's removal, CLEAR ALL) with their units returned
// exactly, a saved bill reopened and saved again under its number, an unsaved
// bill taken over by another window, and two users on one bill.
#include <gtest/gtest.h>

#include "bill_shop.h"
#include "billing/billing_text.h"
#include "core/text_rules.h"

using namespace qb;
using namespace qb::billing;
using qb::testing::BatchSpec;
using qb::testing::BillShop;
using qb::testing::key_line;
using qb::testing::key_np_line;
using qb::testing::yes;
namespace t = qb::billing::text;

namespace {

struct ReopenFixture : ::testing::Test {
    BillShop shop;
    qint64 product = shop.add_product(QStringLiteral("Amoxil"), QStringLiteral("10"));
    qint64 batch = [this] {
        BatchSpec b;
        b.paid = 2;  // 20 units
        return shop.add_batch(product, b);
    }();
    qint64 np = [this] {
        BatchSpec b;
        b.batch = QStringLiteral("NP1");
        b.supplier = -1;
        return shop.add_batch(product, b);
    }();
    qint64 debtor = shop.add_debtor(QStringLiteral("Ravi Stores"));

    double units(const char* column, qint64 counter) const {
        return shop.batch_units(column, counter);
    }
    qint64 lines() const { return shop.count(QStringLiteral("SELECT COUNT(*) FROM bills")); }
    BillHeader header(BillKind kind) const {
        BillHeader h;
        h.date = QDate(2026, 12, 13);
        h.customer = QStringLiteral("Anita Rao");
        if (kind == BillKind::Credit) {
            h.account = debtor;
            h.account_name = QStringLiteral("Ravi Stores");
        }
        return h;
    }
    DocumentContext as_user(BillKind kind, qint64 user) const {
        DocumentContext c = shop.documents(kind);
        c.user_id = user;
        return c;
    }
    // A saved bill of three lines (5, 3 N.P. and 2 units); its number.
    qint64 saved_bill(BillKind kind) {
        BillState s(kind);
        s.current_slot = 1;
        key_line(s, shop, product, QStringLiteral("5"));
        key_np_line(s, shop, np, QStringLiteral("3"));
        key_line(s, shop, product, QStringLiteral("2"));
        const SaveResult r = save_bill(s, header(kind), shop.documents(kind), yes);
        EXPECT_TRUE(r.saved);
        return r.bill_no;
    }
    std::unique_ptr<BillState> reopened(BillKind kind, qint64 number, qint64 user = 1) {
        auto s = std::make_unique<BillState>(kind);
        const ReopenResult r = reopen_bill(*s, QString::number(number), as_user(kind, user), yes);
        EXPECT_TRUE(r.loaded) << r.outcome.message.text.toStdString();
        return s;
    }
};

}  // namespace

// Each way a line leaves a bill gives back exactly what the line holds: its
// stored units, to a_sqty, or off t_sqty for an N.P. batch. The bill was
// keyed in the cash window and taken over by the counter window first.
TEST_F(ReopenFixture, StockComesBackExactlyWhicheverWayLinesLeave) {
    enum class How { RemoveEach, ClearAll, ClearAfterGridDrift };
    const struct {
        const char* name;
        How how;
    } cases[] = {{"removal", How::RemoveEach},
                 {"CLEAR ALL", How::ClearAll},
                 {"CLEAR ALL with a grid quantity not the stored one", How::ClearAfterGridDrift}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BillState cash(BillKind::Cash);
        cash.current_slot = 2;
        key_line(cash, shop, product, QStringLiteral("5"));
        key_np_line(cash, shop, np, QStringLiteral("3"));
        ASSERT_EQ(units("a_sqty", batch), 15);
        ASSERT_EQ(units("t_sqty", np), 3);

        BillState counter(BillKind::Counter);
        const TakeOverResult taken =
            take_over(counter, QString::number(cash.entry_srno) + QStringLiteral(" Cash"),
                      shop.documents(BillKind::Counter), yes);
        ASSERT_TRUE(taken.loaded);
        EXPECT_EQ(counter.current_slot, 2);
        EXPECT_EQ(counter.lines.cell(2, col::kNp), QStringLiteral("1"));

        if (c.how == How::RemoveEach) {
            for (int row = counter.lines.line_rows(); row >= 1; --row)
                EXPECT_TRUE(remove_line(counter, row, shop.documents(BillKind::Counter)).removed);
        } else {
            if (c.how == How::ClearAfterGridDrift)
                counter.lines.setData(counter.lines.index(1, col::kQuantity), QStringLiteral("9"));
            EXPECT_TRUE(clear_bill(counter, shop.documents(BillKind::Counter), yes).cleared);
        }
        EXPECT_EQ(units("a_sqty", batch), 20);
        EXPECT_EQ(units("t_sqty", np), 0);
        EXPECT_EQ(units("a_sqty", np), 0);
        EXPECT_EQ(lines(), 0);
        EXPECT_TRUE(counter.lines.is_empty());
        EXPECT_EQ(counter.entry_srno, 0);
        EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
    }
}

TEST_F(ReopenFixture, AReopenedBillKeepsALineAndChangesAtOnce) {
    const qint64 number = saved_bill(BillKind::Cash);
    auto s = reopened(BillKind::Cash, number);
    EXPECT_EQ(s->lines.line_rows(), 3);
    EXPECT_EQ(s->lines.cell(2, col::kNp), QStringLiteral("1"));
    // CLEAR ALL keeps the first line; its units stay sold.
    const ClearResult cleared = clear_bill(*s, shop.documents(BillKind::Cash), yes);
    EXPECT_TRUE(cleared.cleared);
    EXPECT_EQ(s->lines.line_rows(), 1);
    EXPECT_EQ(units("a_sqty", batch), 15);
    EXPECT_EQ(units("t_sqty", np), 0);
    EXPECT_TRUE(s->modify_mode);
    // The last line can leave neither way.
    const RemoveResult last = remove_line(*s, 1, shop.documents(BillKind::Cash));
    EXPECT_FALSE(last.removed);
    EXPECT_EQ(last.outcome.message.text, t::kLastRowInModification);
    const ClearResult again = clear_bill(*s, shop.documents(BillKind::Cash), yes);
    EXPECT_EQ(again.outcome.message.text, t::kKeepOneProduct);
    EXPECT_EQ(lines(), 1);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

// A reopened bill is saved under the number, voucher and clock stamp that
// Modify loaded, whatever line comes first at SAVE; its credit posting stays
// one row equal to its lines through every change.
TEST_F(ReopenFixture, AReopenedCreditBillKeepsItsNumbersAndItsPostingFollowsItsLines) {
    const qint64 number = saved_bill(BillKind::Credit);
    shop.exec(QStringLiteral("UPDATE bills SET ptime = '09:15'"));
    const qint64 vno = shop.count(QStringLiteral("SELECT vno FROM daybok WHERE vouctype = 'SR'"));
    const auto posting = [&] {
        return shop.value(QStringLiteral("SELECT amount FROM daybok WHERE vouctype = 'SR'"))
            .value<Currency>();
    };
    auto s = reopened(BillKind::Credit, number);
    // The first line leaves: the posting drops to the other two at once.
    const Currency before = s->lines.total(0);
    const Currency first = Currency::from_double(val(s->lines.cell(1, col::kAmount)));
    ASSERT_TRUE(remove_line(*s, 1, shop.documents(BillKind::Credit)).removed);
    EXPECT_EQ(posting(), before - first);
    // A line added to the reopened bill joins it and its posting.
    key_line(*s, shop, product, QStringLiteral("4"));
    EXPECT_EQ(posting(), s->lines.total(0));
    const Currency shown = s->lines.total(0);
    const SaveResult r =
        save_bill(*s, header(BillKind::Credit), shop.documents(BillKind::Credit), yes);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(r.bill_no, number);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM daybok WHERE vouctype = 'SR'")), 1);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT vno FROM daybok WHERE vouctype = 'SR'")), vno);
    EXPECT_EQ(posting(), shown);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM bills WHERE inv_no_credit = ? AND "
                                        "vno = ? AND ptime = '09:15'"),
                         {number, vno}),
              3);
    EXPECT_TRUE(qb::testing::journal_balances(shop.file()));
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

// A line added to a reopened bill belongs to it from its ADD: it carries the
// bill's customer, clock stamp and (credit) voucher, so a station that stops
// before SAVE leaves no line outside its voucher.
TEST_F(ReopenFixture, ALineAddedToAReopenedBillCarriesItsHeaderFromItsAdd) {
    for (const BillKind kind : {BillKind::Credit, BillKind::Cash}) {
        SCOPED_TRACE(config_of(kind).name.toStdString());
        const qint64 number = saved_bill(kind);
        const QString column =
            QString::fromLatin1(db::numbered_column(config_of(kind).number).column);
        auto s = reopened(kind, number);
        const int row = key_line(*s, shop, product, QStringLiteral("1"));
        const db::Row added =
            *shop.open()->query_one(QStringLiteral("SELECT * FROM bills WHERE count = ?"),
                                    {s->lines.cell(row, col::kLineId)});
        const db::Row first =
            *shop.open()->query_one(QStringLiteral("SELECT * FROM bills WHERE ") + column +
                                        QStringLiteral(" = ? ORDER BY count LIMIT 1"),
                                    {number});
        for (const char* field :
             {"cuscode", "ad1", "ad2", "phone", "doctor", "code", "vno", "ptime"})
            EXPECT_EQ(added.value(QLatin1String(field)), first.value(QLatin1String(field)))
                << field;
        EXPECT_EQ(added.integer(column), number);
        if (kind == BillKind::Credit) {
            EXPECT_GT(added.integer(QStringLiteral("vno")), 0);
            EXPECT_EQ(added.text(QStringLiteral("cuscode")), QStringLiteral("Ravi Stores"));
        } else {
            EXPECT_EQ(added.text(QStringLiteral("cuscode")), QStringLiteral("Anita Rao"));
        }
    }
    EXPECT_TRUE(qb::testing::journal_balances(shop.file()));
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

TEST_F(ReopenFixture, ModifyRefusesWhatItCannotLoad) {
    const qint64 number = saved_bill(BillKind::Cash);
    BillState keying(BillKind::Cash);
    keying.current_slot = 5;
    key_line(keying, shop, product, QStringLiteral("1"));
    keying.current_slot = 1;  // unsaved lines in another slot still refuse
    DocumentContext no_right = shop.documents(BillKind::Cash);
    no_right.may_modify = false;
    BillState cash(BillKind::Cash);
    BillState counter(BillKind::Counter);
    const struct {
        const char* name;
        BillState* state;
        QString number;
        DocumentContext context;
        QString message;
        Field focus;
    } cases[] = {
        {"no right", &cash, QString::number(number), no_right, t::kPermissionDenied, Field::None},
        {"unsaved lines", &keying, QString::number(number), shop.documents(BillKind::Cash),
         t::kCompleteBilling, Field::None},
        {"no number", &cash, QStringLiteral("0"), shop.documents(BillKind::Cash), QString(),
         Field::BillNo},
        {"a cash number in the counter window", &counter, QString::number(number),
         shop.documents(BillKind::Counter), t::kNoBillFound, Field::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReopenResult r = reopen_bill(*c.state, c.number, c.context, yes);
        EXPECT_FALSE(r.loaded);
        EXPECT_EQ(r.outcome.message.text, c.message);
        EXPECT_EQ(r.outcome.focus, c.focus);
    }
    // A bill whose batch is gone is not reopened and no line changes owner.
    shop.exec(QStringLiteral("DELETE FROM inventory WHERE counter = ?"), {np});
    BillState s(BillKind::Cash);
    const ReopenResult r = reopen_bill(s, QString::number(number), as_user(BillKind::Cash, 2), yes);
    EXPECT_FALSE(r.loaded);
    EXPECT_TRUE(r.modify_locked);
    EXPECT_EQ(r.outcome.message.text, t::kModificationNotPossible);
    EXPECT_FALSE(s.modify_mode);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM bills WHERE userid = 2")), 0);
}

// After a second user's Modify the bill is his: the first user's SAVE saves
// and posts nothing, and no line of it leaves through the first user's grid.
TEST_F(ReopenFixture, TwoUsersOnOneBillTheLaterModifyHasIt) {
    const qint64 number = saved_bill(BillKind::Credit);
    const Currency posted =
        shop.value(QStringLiteral("SELECT amount FROM daybok")).value<Currency>();
    auto first = reopened(BillKind::Credit, number, 1);
    auto second = reopened(BillKind::Credit, number, 2);

    const RemoveResult removed = remove_line(*first, 2, as_user(BillKind::Credit, 1));
    EXPECT_TRUE(removed.removed);  // off the first user's screen only
    EXPECT_EQ(removed.outcome.message.text, t::kCopiedByAnotherUser);
    EXPECT_TRUE(clear_bill(*first, as_user(BillKind::Credit, 1), yes).cleared);
    EXPECT_EQ(lines(), 3);

    const SaveResult r =
        save_bill(*first, header(BillKind::Credit), as_user(BillKind::Credit, 1), yes);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.outcome.message.text, t::kAllTransferred);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM daybok")), 1);
    EXPECT_EQ(shop.value(QStringLiteral("SELECT amount FROM daybok")).value<Currency>(), posted);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM bills WHERE userid = 2")), 3);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

// Two stations modify one credit bill: whichever saves, the sales entry is
// the sum of every stored line of the bill, the lines the other station holds
// included.
TEST_F(ReopenFixture, ACreditBillsPostingIsTheSumOfAllItsStoredLines) {
    const qint64 number = saved_bill(BillKind::Credit);
    const auto posting = [&] {
        return shop.value(QStringLiteral("SELECT amount FROM daybok WHERE vouctype = 'SR'"))
            .value<Currency>();
    };
    const auto stored_total = [&] {
        Currency sum;
        for (const db::Row& l : shop.open()->query(
                 QStringLiteral("SELECT * FROM bills WHERE inv_no_credit = ?"), {number}))
            sum += stored_line_amount(l, shop.context().tax_mode);
        return sum;
    };
    auto first = reopened(BillKind::Credit, number, 1);
    auto second = reopened(BillKind::Credit, number, 2);   // the three lines are his now
    key_line(*first, shop, product, QStringLiteral("4"));  // the first station's own line
    EXPECT_EQ(
        shop.count(QStringLiteral("SELECT COUNT(*) FROM bills WHERE inv_no_credit = ?"), {number}),
        4);

    const SaveResult one =
        save_bill(*first, header(BillKind::Credit), as_user(BillKind::Credit, 1), yes);
    ASSERT_TRUE(one.saved);
    EXPECT_EQ(one.dropped, 3);
    EXPECT_EQ(posting(), stored_total());
    const SaveResult two =
        save_bill(*second, header(BillKind::Credit), as_user(BillKind::Credit, 2), yes);
    ASSERT_TRUE(two.saved);
    EXPECT_EQ(posting(), stored_total());
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM daybok WHERE vouctype = 'SR'")), 1);
    EXPECT_TRUE(qb::testing::journal_balances(shop.file()));
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

TEST_F(ReopenFixture, TakeOverLoadsInOrderAndRefusesABusyWindow) {
    BillState cash(BillKind::Cash);
    cash.current_slot = 2;
    key_line(cash, shop, product, QStringLiteral("1"));
    cash.current_slot = 4;
    key_line(cash, shop, product, QStringLiteral("2"));
    cash.current_slot = 2;
    key_np_line(cash, shop, np, QStringLiteral("3"));
    const QString entry = QString::number(cash.entry_srno) + QStringLiteral(" Cash");
    // The product of the second line is gone: the line keeps its own row.
    shop.exec(QStringLiteral("UPDATE bills SET medcode = 999 WHERE sqty = 2"));

    // A reopened bill on screen refuses.
    const qint64 number = [&] {
        BillState other(BillKind::Counter);
        other.current_slot = 1;
        key_line(other, shop, product, QStringLiteral("1"));
        return save_bill(other, header(BillKind::Counter), shop.documents(BillKind::Counter), yes)
            .bill_no;
    }();
    auto busy = reopened(BillKind::Counter, number);
    EXPECT_EQ(take_over(*busy, entry, shop.documents(BillKind::Counter), yes).outcome.message.text,
              t::kFetchOnlyEmpty);
    EXPECT_EQ(busy->lines.line_rows(), 1);

    // The counter window asks before taking a cash bill; No writes nothing.
    BillState counter(BillKind::Counter);
    std::vector<QString> asked;
    const TakeOverResult refused =
        take_over(counter, entry, shop.documents(BillKind::Counter), [&](const msg::Message& m) {
            asked.push_back(m.text);
            return false;
        });
    EXPECT_FALSE(refused.loaded);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front(),
              t::extract_question(QStringLiteral("CASH"), QStringLiteral("COUNTER")));
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM bills WHERE op = 2 AND srno > 0")),
              0);

    const TakeOverResult r = take_over(counter, entry, as_user(BillKind::Counter, 2), yes);
    ASSERT_TRUE(r.loaded);
    EXPECT_TRUE(r.entry_done);
    EXPECT_EQ(counter.lines.line_rows(), 3);
    EXPECT_EQ(counter.lines.cell(1, col::kQuantity), QStringLiteral("1"));
    EXPECT_EQ(counter.lines.cell(2, col::kProduct), t::product_gone(999));
    EXPECT_EQ(counter.lines.cell(3, col::kSlot), QStringLiteral("2"));
    EXPECT_EQ(counter.current_slot, 2);  // the slot of the last line
    EXPECT_EQ(counter.entry_srno, cash.entry_srno);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM bills WHERE srno = ? AND op = 2 AND "
                                        "userid = 2"),
                         {cash.entry_srno}),
              3);
    // The cash window that still shows them drops them at its check.
    EXPECT_TRUE(check_fetched(cash, shop.documents(BillKind::Cash)).ok);
    EXPECT_EQ(cash.fetched_count, 3);
    EXPECT_TRUE(cash.lines.is_empty());
    EXPECT_EQ(cash.entry_srno, 0);
}

TEST_F(ReopenFixture, EachWindowListsTheUnsavedBillsItCanTakeOver) {
    const auto keyed = [&](BillKind kind, qint64 user) {
        BillState s(kind);
        s.current_slot = 1;
        key_line(s, shop, product, QStringLiteral("1"));
        if (user != 1)
            shop.exec(QStringLiteral("UPDATE bills SET userid = ? WHERE srno = ?"),
                      {user, s.entry_srno});
        return QString::number(s.entry_srno);
    };
    const QString cash = keyed(BillKind::Cash, 1);
    const QString counter = keyed(BillKind::Counter, 1);
    const QString credit = keyed(BillKind::Credit, 1);
    const QString kit = keyed(BillKind::Kits, 1);
    keyed(BillKind::Cash, 2);  // another user's
    const struct {
        BillKind kind;
        QStringList entries;
    } cases[] = {
        {BillKind::Cash, {cash + QStringLiteral(" Cash"), counter + QStringLiteral(" Counter")}},
        {BillKind::Counter, {cash + QStringLiteral(" Cash"), counter + QStringLiteral(" Counter")}},
        {BillKind::Kits,
         {cash + QStringLiteral(" Cash"), counter + QStringLiteral(" Counter"),
          kit + QStringLiteral(" Kit")}},
        {BillKind::Credit, {credit + QStringLiteral(" Credit")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(config_of(c.kind).name.toStdString());
        const BillState s(c.kind);
        const UnsavedList l = list_unsaved_bills(s, shop.documents(c.kind));
        EXPECT_EQ(l.entries, c.entries);
    }
    BillState busy(BillKind::Cash);
    busy.current_slot = 1;
    key_line(busy, shop, product, QStringLiteral("1"));
    EXPECT_EQ(list_unsaved_bills(busy, shop.documents(BillKind::Cash)).outcome.message.text,
              t::kSaveOrClearFirst);
    EXPECT_EQ(list_unsaved_bills(BillState(BillKind::Credit), as_user(BillKind::Credit, 3))
                  .outcome.message.text,
              t::kNoUnsavedItems);
}
