// A ready kit reopened by Modify made the next cash bill: the cash series
// goes on, the kit number is free again, the stock stays as the kit took it,
// and a failure under the lock leaves the kit a kit, still reopened.
#include "billing/kit_to_cash.h"

#include <gtest/gtest.h>

#include "bill_shop.h"
#include "billing/billing_text.h"

using namespace qb;
using namespace qb::billing;
using qb::testing::BatchSpec;
using qb::testing::BillShop;
using qb::testing::key_line;
using qb::testing::yes;
namespace t = qb::billing::text;

namespace {

// The batch of 100 packs is far larger than a test needs, so kits can be saved again and again,
// and lines deleted without returning their units, before stock runs short.
struct KitFixture : ::testing::Test {
    BillShop shop;
    qint64 product = shop.add_product(QStringLiteral("Amoxil"), QStringLiteral("10"));
    qint64 batch = [this] {
        BatchSpec b;
        b.paid = 100;
        return shop.add_batch(product, b);
    }();

    BillHeader header(const QDate& date = QDate(2026, 12, 13)) const {
        BillHeader h;
        h.date = date;
        h.customer = QStringLiteral("Anita Rao");
        return h;
    }
    // Line i carries i units, so a kit of two lines holds 1 and 2 units and its lines can be told
    // apart. The check is an EXPECT because GoogleTest's ASSERT macros cannot be used in a
    // function that returns a value.
    qint64 save(BillKind kind, int lines) {
        BillState s(kind);
        s.current_slot = 1;
        for (int i = 0; i < lines; ++i) key_line(s, shop, product, QString::number(i + 1));
        const SaveResult r = save_bill(s, header(), shop.documents(kind), yes);
        EXPECT_TRUE(r.saved) << r.outcome.message.text.toStdString();
        return r.bill_no;
    }
    // Loads the saved kit into a new state, which the caller owns. What the tests hold is thus
    // what Modify read from the file, and later changes to the stored lines are not seen by it.
    std::unique_ptr<BillState> reopened(qint64 kit) const {
        auto s = std::make_unique<BillState>(BillKind::Kits);
        const ReopenResult r =
            reopen_bill(*s, QString::number(kit), shop.documents(BillKind::Kits), yes);
        EXPECT_TRUE(r.loaded) << r.outcome.message.text.toStdString();
        return s;
    }
    qint64 lines_where(const QString& condition, const db::Params& p = {}) const {
        return shop.count(QStringLiteral("SELECT COUNT(*) FROM bills WHERE ") + condition, p);
    }
    double units_left() const {
        return shop.value(QStringLiteral("SELECT a_sqty FROM inventory WHERE counter = ?"), {batch})
            .toDouble();
    }
};

}  // namespace

TEST_F(KitFixture, AReopenedKitBecomesTheNextCashBillAndFreesItsKitNumber) {
    // This kit takes number 1 and stays a kit, so the one converted is number 2. Without it the
    // test could not tell a freed highest number from a series that starts over.
    save(BillKind::Kits, 1);
    const qint64 kit = save(BillKind::Kits, 2);
    ASSERT_EQ(kit, 2);
    // The time is written before the kit is reopened, so that Modify reads it. A fixed value shows
    // that the cash bill keeps the kit's time and does not take the time of conversion.
    shop.exec(QStringLiteral("UPDATE bills SET ptime = '09:15' WHERE inv_no_kit = ?"), {kit});
    auto s = reopened(kit);
    key_line(*s, shop, product, QStringLiteral("4"));  // added to the reopened kit
    // Read after the extra line is keyed, since keying a line already takes its units from the
    // batch. From here to the end of the conversion the figure must not move.
    const double units = units_left();

    const SaveResult r =
        kit_to_cash(*s, header(QDate(2026, 12, 14)), shop.documents(BillKind::Kits), yes);
    ASSERT_TRUE(r.saved) << r.outcome.message.text.toStdString();
    EXPECT_EQ(r.bill_no, 1);  // the first cash bill of the file
    // All three lines must meet every condition, the one added after reopening included. They
    // carry the new header's date and the kit's own time, and their kit number is back to 0.
    EXPECT_EQ(lines_where(QStringLiteral(
                  "inv_no_cash = 1 AND op = 1 AND inv_no_kit = 0 AND srno = 0 AND userid = 1 "
                  "AND inv_date = '2026-12-14' AND cuscode = 'Anita Rao' AND ptime = '09:15'")),
              3);
    EXPECT_EQ(lines_where(QStringLiteral("inv_no_kit = ?"), {kit}), 0);
    EXPECT_EQ(units_left(), units);  // the kit had taken the units already
    EXPECT_FALSE(s->modify_mode);
    EXPECT_TRUE(s->lines.is_empty());

    // Pressed again: no kit is reopened any more.
    const SaveResult again = kit_to_cash(*s, header(), shop.documents(BillKind::Kits), yes);
    EXPECT_FALSE(again.outcome.ok);
    EXPECT_EQ(again.outcome.message.text, t::kNoKitFound);
    EXPECT_EQ(again.outcome.message.icon, msg::Icon::None);

    // The cash series goes on; the highest kit number is free again.
    EXPECT_EQ(save(BillKind::Cash, 1), 2);
    // Kit 1 is the highest kit left, so the next is 2 again. The cash bill just before it got 2
    // because the converted kit had taken 1.
    EXPECT_EQ(save(BillKind::Kits, 1), 2);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

// Each change is made in the file behind the reopened kit's back, so the stored line no longer
// matches the one in memory. Product, units and batch share one message and differ in the number
// in the title, which shows which comparison failed.
TEST_F(KitFixture, AFailureUnderTheLockLeavesTheKitAKitStillReopened) {
    const struct {
        const char* name;
        const char* change;  // on the kit's first line
        const char* undo;
        QString message;
        QString title;
    } cases[] = {
        {"product", "medcode = medcode + 100", "medcode = medcode - 100", t::kIntegrityFailed,
         t::title_integrity(1)},
        {"units", "sqty = sqty + 1", "sqty = sqty - 1", t::kIntegrityFailed, t::title_integrity(2)},
        {"batch", "invt_ref = invt_ref + 100", "invt_ref = invt_ref - 100", t::kIntegrityFailed,
         t::title_integrity(3)},
        // the fetch check before the lock finds the row gone
        {"row gone", nullptr, nullptr, t::kUnknownGetData, t::kTitleReadFailureBlank},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 kit = save(BillKind::Kits, 2);
        auto s = reopened(kit);
        // The lowest count is the row id of the kit's first line. It is read for each case,
        // because every round saves new lines.
        const qint64 first = shop.value(QStringLiteral("SELECT MIN(count) FROM bills WHERE "
                                                       "inv_no_kit = ?"),
                                        {kit})
                                 .toLongLong();
        // The change is an SQL expression on a column and cannot be bound as a parameter, so it is
        // put into the text; the row id is bound as usual.
        const auto set_first = [&](const char* change) {
            shop.exec(
                QStringLiteral("UPDATE bills SET %1 WHERE count = ?").arg(QLatin1String(change)),
                {first});
        };
        if (c.change)
            set_first(c.change);
        else
            shop.exec(QStringLiteral("DELETE FROM bills WHERE count = ?"), {first});

        const SaveResult r = kit_to_cash(*s, header(), shop.documents(BillKind::Kits), yes);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.outcome.message.text, c.message);
        EXPECT_EQ(r.outcome.message.title, c.title);
        EXPECT_EQ(lines_where(QStringLiteral("inv_no_cash > 0 OR op = 1")), 0);
        // Both lines must still be kit lines with op 5. In the last case one was deleted by the
        // test itself, so one remains.
        EXPECT_EQ(lines_where(QStringLiteral("inv_no_kit = ? AND op = 5"), {kit}),
                  c.change ? 2 : 1);
        EXPECT_TRUE(s->modify_mode);  // still reopened: CASH BILL may be pressed again
        if (!c.change) continue;
        set_first(c.undo);
        // The retry uses the same state without reopening the kit. It shows that the failure
        // spoiled nothing in memory either, and the number 1 shows that the failed attempt used up
        // no cash number.
        const SaveResult retry = kit_to_cash(*s, header(), shop.documents(BillKind::Kits), yes);
        EXPECT_TRUE(retry.saved) << retry.outcome.message.text.toStdString();
        EXPECT_EQ(retry.bill_no, 1);
        shop.exec(QStringLiteral("DELETE FROM bills WHERE inv_no_cash = 1"));  // next case anew
    }
}

TEST_F(KitFixture, TheChecksAndQuestionsOfSaveComeBeforeTheLock) {
    const qint64 kit = save(BillKind::Kits, 1);
    auto s = reopened(kit);
    const struct {
        const char* name;
        QDate date;
        int slot;
        bool answer;
        QString message;
    } cases[] = {
        {"date outside the year", QDate(2027, 4, 1), 0, true, t::kInvalidDate},
        {"an empty slot", QDate(2026, 12, 13), 2, true, t::kNoBillingItems},
        {"SAVE BILL? answered No", QDate(2026, 12, 13), 0, false, QString()},
    };
    // The slot the kit was reopened in is remembered, because one case moves to another. A 0 in
    // the table means this slot, and it is set again in each round.
    const int slot = s->current_slot;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s->current_slot = c.slot ? c.slot : slot;
        QString asked;
        // The question is recorded as it is asked. Its text is checked only where the answer is
        // No, since that is the case that must have reached the question; the others are refused
        // with a message of their own.
        const SaveResult r = kit_to_cash(*s, header(c.date), shop.documents(BillKind::Kits),
                                         [&](const msg::Message& m) {
                                             asked = m.text;
                                             return c.answer;
                                         });
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.outcome.message.text, c.message);
        if (!c.answer) {
            EXPECT_EQ(asked, t::kSaveBill);
        }
        // The same reopened kit serves all the cases, so each refusal must leave its line with op
        // 5 and its number, ready for the next.
        EXPECT_EQ(lines_where(QStringLiteral("op = 5 AND inv_no_kit = ?"), {kit}), 1);
    }
    // A kit that is only saved, not reopened, is no kit for CASH BILL.
    BillState fresh(BillKind::Kits);
    EXPECT_EQ(
        kit_to_cash(fresh, header(), shop.documents(BillKind::Kits), yes).outcome.message.text,
        t::kNoKitFound);
}
