// The quick batch edit: who may use it, the checks of its boxes in their
// order, and what Modify writes into the batch.
#include "billing/batch_edit.h"

#include <gtest/gtest.h>

#include "bill_shop.h"
#include "billing/billing_text.h"

using namespace qb;
using namespace qb::billing;
using qb::testing::BatchSpec;
using qb::testing::BillShop;
namespace t = qb::billing::text;

namespace {

// GoogleTest builds this fixture anew for each test, so edits made in one test don't reach the
// next. The members initialise in declaration order: the shop must come first, then the product,
// whose id the batch needs.
struct BatchEdit : ::testing::Test {
    BillShop shop;
    qint64 product = shop.add_product(QStringLiteral("Amoxil"), QStringLiteral("10"));
    // A lambda called on the spot lets a filled BatchSpec serve as a member initialiser. The rate,
    // VAT and expiry set here are the values the tests later expect to read back.
    qint64 batch = [this] {
        BatchSpec b;
        b.batch = QStringLiteral("A1");
        b.rate = 2.5;
        b.vat = 12.5;
        b.expiry = QDate(2028, 6, 1);
        return shop.add_batch(product, b);
    }();

    // Changes only the user id in the shop's context. User 1 plays the super user in these tests
    // and user 2 the clerk.
    BillContext as(qint64 user) const {
        BillContext c = shop.context();
        c.user_id = user;
        return c;
    }
    // Reads the row back from the database, so a test checks what was written and not what the
    // call reported. The result is dereferenced without a check, so the batch must still exist.
    db::Row stored() const {
        return *shop.open()->query_one(QStringLiteral("SELECT * FROM inventory WHERE counter = ?"),
                                       {batch});
    }
};

}  // namespace

TEST_F(BatchEdit, TheEditOpensFilledForTheSuperUserOnly) {
    const BatchEditOpening opened = open_batch_edit(batch, as(1));
    ASSERT_TRUE(opened.open);
    EXPECT_EQ(opened.fields.counter, batch);
    EXPECT_EQ(opened.fields.batch, QStringLiteral("A1"));
    // The boxes hold text: 2.5 opens as 2.50, and the expiry of 1 June 2028 loses its day to
    // become 06/2028.
    EXPECT_EQ(opened.fields.rate, QStringLiteral("2.50"));
    EXPECT_EQ(opened.fields.expiry, QStringLiteral("06/2028"));
    EXPECT_EQ(opened.fields.vat, QStringLiteral("12.50"));

    const BatchEditOpening clerk = open_batch_edit(batch, as(2));
    EXPECT_FALSE(clerk.open);
    EXPECT_EQ(clerk.outcome.message.text, t::kNotPermitted);
    // No batch chosen: nothing happens, without a message.
    const BatchEditOpening none = open_batch_edit(std::nullopt, as(1));
    EXPECT_FALSE(none.open);
    EXPECT_FALSE(none.outcome.has_message());
    // A counter that matches no row gets a message, unlike the missing choice above, which stays
    // silent.
    EXPECT_EQ(open_batch_edit(batch + 100, as(1)).outcome.message.text, t::kHardwareNotFound);
}

TEST_F(BatchEdit, ModifyRefusesInItsOrderAndWritesNothing) {
    shop.exec(
        QStringLiteral("INSERT INTO inventory (mcode, batch, purchased) VALUES (?, 'L1', -1)"),
        {product});
    // The row just inserted has the highest counter, so this finds it, and locked + 1 below is a
    // counter that no row has.
    const qint64 locked = shop.count(QStringLiteral("SELECT MAX(counter) FROM inventory"));
    const BatchEditFields good{batch, QStringLiteral("A2"), QStringLiteral("3"),
                               QStringLiteral("05/2013"), QStringLiteral("5")};
    // Changes a copy of the good fields, so each case differs from an acceptable edit in one box
    // and its refusal can be put down to that box.
    const auto with = [&](auto change) {
        BatchEditFields f = good;
        change(f);
        return f;
    };
    // A bad rate and a bad expiry give the same message, so the focus is what tells them apart. A
    // refusal that no box could cure, such as a clerk's, sets the focus to None.
    const struct {
        const char* name;
        BatchEditFields fields;
        qint64 user;
        QString message;
        EditField focus;
    } cases[] = {
        {"a clerk, whoever opened the edit", good, 2, t::kNotPermitted, EditField::None},
        {"no batch number", with([](auto& f) { f.batch.clear(); }), 1, t::kInvalidBatchDetails,
         EditField::Batch},
        {"a rate of 0", with([](auto& f) { f.rate = QStringLiteral("0"); }), 1, t::kInvalidAmount,
         EditField::Rate},
        {"a rate that is text", with([](auto& f) { f.rate = QStringLiteral("abc"); }), 1,
         t::kInvalidAmount, EditField::Rate},
        {"an expiry that is no date", with([](auto& f) { f.expiry = QStringLiteral("13/2013"); }),
         1, t::kInvalidAmount, EditField::Expiry},
        {"a batch an open document holds", with([&](auto& f) { f.counter = locked; }), 1,
         t::kBatchInUse, EditField::Batch},
        {"a batch that has gone", with([&](auto& f) { f.counter = locked + 1; }), 1,
         t::kHardwareNotFound, EditField::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EditOutcome o = modify_batch(c.fields, as(c.user));
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.message.text, c.message);
        EXPECT_EQ(o.focus, c.focus);
        EXPECT_EQ(stored().text(QStringLiteral("batch")), QStringLiteral("A1"));
    }
    // The loop rereads just the fixture's batch, so the held batch needs its own check that A2 was
    // not written to it.
    EXPECT_EQ(shop.value(QStringLiteral("SELECT batch FROM inventory WHERE counter = ?"), {locked}),
              QStringLiteral("L1"));
}

TEST_F(BatchEdit, ModifyWritesTheFourFieldsAndAnEmptyVatKeepsTheStoredOne) {
    ASSERT_TRUE(modify_batch({batch, QStringLiteral("A9"), QStringLiteral("12.346"),
                              QStringLiteral("05/2013"), QString()},
                             as(1))
                    .ok);
    db::Row r = stored();
    EXPECT_EQ(r.text(QStringLiteral("batch")), QStringLiteral("A9"));
    // The raw value counts ten-thousandths, so 123500 is 12.35: the typed 12.346 was rounded to
    // two decimals before it was stored.
    EXPECT_EQ(r.currency(QStringLiteral("unit_rate")), Currency::from_raw(123500));
    // A month and year are stored as the first day of that month.
    EXPECT_EQ(r.date(QStringLiteral("exp_dt")), QDate(2013, 5, 1));
    EXPECT_EQ(r.real(QStringLiteral("ch_vat")), 12.5);
    ASSERT_TRUE(modify_batch({batch, QStringLiteral("A9"), QStringLiteral("4"),
                              QStringLiteral("05/2013"), QStringLiteral("5")},
                             as(1))
                    .ok);
    EXPECT_EQ(stored().real(QStringLiteral("ch_vat")), 5);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

// The debit note offers the edit to every user; what it opened any user may
// write. The bill windows' edit stays the super user's.
TEST_F(BatchEdit, TheDebitNoteOpensTheEditForEveryUser) {
    const BatchEditOpening opened = open_batch_edit(batch, as(2), caller::kDebitNote);
    ASSERT_TRUE(opened.open) << opened.outcome.message.text.toStdString();
    // The opened fields go straight back to Modify, so the text that opening produces must also
    // pass Modify's own checks.
    BatchEditFields f = opened.fields;
    f.batch = QStringLiteral("A7");
    const EditOutcome written = modify_batch(f, as(2), caller::kDebitNote);
    EXPECT_TRUE(written.ok) << written.message.text.toStdString();
    EXPECT_EQ(stored().text(QStringLiteral("batch")), QStringLiteral("A7"));

    // Permission follows the caller key given with each call. Having opened and written as the
    // debit note gives user 2 nothing under a bill window's key.
    EXPECT_EQ(open_batch_edit(batch, as(2), caller::kCashBill).outcome.message.text,
              t::kNotPermitted);
    // A new number, so that the A7 read back below proves the refused call wrote nothing.
    f.batch = QStringLiteral("A8");
    EXPECT_EQ(modify_batch(f, as(2), caller::kCreditBill).message.text, t::kNotPermitted);
    EXPECT_EQ(stored().text(QStringLiteral("batch")), QStringLiteral("A7"));
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

TEST(BatchEditCallers, EachOpenerHasItsOwnKeyAndOnlyBillWindowsAreListedAgain) {
    EXPECT_EQ(caller_key(BillKind::Cash), QStringLiteral("cbill"));
    EXPECT_EQ(caller_key(BillKind::Counter), QStringLiteral("cntbill"));
    EXPECT_EQ(caller_key(BillKind::Credit), QStringLiteral("crbill"));
    EXPECT_EQ(caller_key(BillKind::Kits), caller::kKitBill);
    EXPECT_TRUE(relists_opener(caller::kKitBill));
    EXPECT_FALSE(relists_opener(caller::kProductInput));
    EXPECT_FALSE(relists_opener(caller::kDebitNote));
    EXPECT_FALSE(relists_opener(QString()));
}
