// ADD of a bill line: the checks in each window's order, the stock taken under
// the lock, the entry serial, the N.P. batches, and the grid row.
#include <gtest/gtest.h>

#include "bill_shop.h"
#include "billing/bill_entry.h"
#include "billing/bill_grid_keys.h"
#include "billing/billing_text.h"
#include "core/module1.h"

using namespace qb::billing;
using qb::testing::BatchSpec;
using qb::testing::BillShop;
using qb::testing::entry_for;
using qb::testing::list_into;
namespace t = qb::billing::text;

namespace {

// Answers every question with `yes` and records what was asked.
struct Asker {
    // Read when the question comes, so a test can change the answer between two ADDs.
    bool yes = true;
    std::vector<qb::msg::Message> asked;
    // The function holds a pointer to this Asker, which therefore has to outlive it. The question
    // is recorded before it is answered, so a refused one is in the list too.
    Ask fn() {
        return [this](const qb::msg::Message& m) {
            asked.push_back(m);
            return yes;
        };
    }
};

// Members are made in the order they stand: the batch needs the product, and the product needs the
// shop. A test starts with one product, one batch B1 of 100 units and no bills.
struct AddLine : ::testing::Test {
    BillShop shop;
    qint64 product = shop.add_product(QStringLiteral("Paracetamol"), QStringLiteral("10"));
    qint64 batch = shop.add_batch(product, BatchSpec{});
    Asker asker;

    // Credit works in slot 0, the other kinds in slots from 1. The product's batches are listed
    // from the file as they are now, so a test that changes the stock later works with a stale
    // list unless it lists again.
    std::unique_ptr<BillState> state(BillKind kind = BillKind::Cash) {
        auto s = std::make_unique<BillState>(kind);
        s->current_slot = kind == BillKind::Credit ? 0 : 1;
        list_into(*s, shop.file(), product);
        return s;
    }
    AddResult add(BillState& s, const LineEntry& e) {
        return add_line(s, e, shop.context(), asker.fn());
    }
    // Counts the lines of all bill kinds, not just of the kind under test.
    qint64 lines() const {
        return shop.value(QStringLiteral("SELECT COUNT(*) FROM bills")).toLongLong();
    }
    qint64 batches() const {
        return shop.value(QStringLiteral("SELECT COUNT(*) FROM inventory")).toLongLong();
    }
    // The units the batch still has; a sale takes them down.
    double units(qint64 id) const {
        return shop.value(QStringLiteral("SELECT a_sqty FROM inventory WHERE counter = ?"), {id})
            .toDouble();
    }
};

}  // namespace

// A valid entry of 2 units is spoiled in one respect per case, so the message, title and focus
// expected belong to that one check. As a refusal writes nothing, the cases can share one shop.
TEST_F(AddLine, RefusalsNameTheirFieldAndWriteNothing) {
    struct Case {
        const char* what;
        BillKind kind;
        std::function<void(BillState&, LineEntry&)> spoil;
        QString message;
        QString title;
        Field focus;
    };
    const QString stop = t::kTitleInvalidDataStop, plain = t::kTitleInvalidData;
    // Several values sit at or near an edge. 31 March 2026 and 1 April 2027 are a day outside the
    // year, and 0.00001 and 2.5 are not whole units. The 23-digit quantity is beyond a 64-bit
    // integer, which ends near 9.2e18. A discount of 150 is refused outright, while the 100 in the
    // next test is asked about.
    const Case cases[] = {
        {"slot 0", BillKind::Cash, [](BillState& s, LineEntry&) { s.current_slot = 0; },
         t::kInvalidId, stop, Field::Slot},
        {"slot 9", BillKind::Kits, [](BillState& s, LineEntry&) { s.current_slot = 9; },
         t::kInvalidId, stop, Field::Slot},
        {"date before the year", BillKind::Counter,
         [](BillState&, LineEntry& e) { e.bill_date = QDate(2026, 3, 31); }, t::kInvalidDate, stop,
         Field::Date},
        {"both batches", BillKind::Cash,
         [](BillState&, LineEntry& e) { e.np_text = QStringLiteral("X1"); }, t::kBothBatches, stop,
         Field::Entry},
        {"no product", BillKind::Cash, [](BillState&, LineEntry& e) { e.product.reset(); },
         t::kSelectProduct, plain, Field::ProductList},
        {"expiry not a date", BillKind::Cash,
         [](BillState&, LineEntry& e) { e.expiry = QStringLiteral("13/2027"); }, t::kInvalidExpDate,
         plain, Field::Expiry},
        {"expiry letters", BillKind::Credit,
         [](BillState&, LineEntry& e) { e.expiry = QStringLiteral("ab/cdef"); }, t::kInvalidExpDate,
         plain, Field::Expiry},
        {"quantity 0", BillKind::Cash,
         [](BillState&, LineEntry& e) { e.quantity = QStringLiteral("0"); }, t::kInvalidData, plain,
         Field::Quantity},
        {"a part of a unit", BillKind::Cash,
         [](BillState&, LineEntry& e) { e.quantity = QStringLiteral("0.00001"); }, t::kInvalidData,
         plain, Field::Quantity},
        {"two and a half units", BillKind::Credit,
         [](BillState&, LineEntry& e) { e.quantity = QStringLiteral("2.5"); }, t::kInvalidData,
         plain, Field::Quantity},
        {"a negative discount", BillKind::Cash,
         [](BillState&, LineEntry& e) { e.discount = QStringLiteral("-5"); }, t::kInvalidData,
         plain, Field::Discount},
        {"a negative discount on credit", BillKind::Credit,
         [](BillState&, LineEntry& e) { e.discount = QStringLiteral("-0.5"); }, t::kInvalidData,
         plain, Field::Discount},
        {"a discount above the whole", BillKind::Credit,
         [](BillState&, LineEntry& e) { e.discount = QStringLiteral("150"); }, t::kInvalidData,
         plain, Field::Discount},
        {"quantity huge", BillKind::Cash,
         [](BillState&, LineEntry& e) { e.quantity = QStringLiteral("99999999999999999999999"); },
         t::kInvalidData, plain, Field::Quantity},
        {"credit date after the year", BillKind::Credit,
         [](BillState&, LineEntry& e) { e.bill_date = QDate(2027, 4, 1); }, t::kInvalidDate, stop,
         Field::Date},
        {"no batch", BillKind::Counter,
         [](BillState&, LineEntry& e) {
             // Both are cleared, so neither a place in the list nor an id is left to name a batch.
             e.batch_index.reset();
             e.batch_id.reset();
         },
         t::kNoBatch, plain, Field::Entry},
        {"bar-code mode with a batch not in the list", BillKind::Kits,
         [](BillState& s, LineEntry& e) {
             // The entry keeps its batch and the list loses it: in this mode a batch has to be
             // among the listed rows.
             e.code_mode = true;
             s.batch_rows.clear();
         },
         t::kNoBatch, plain, Field::Entry},
        {"new N.P. batch in bar-code mode", BillKind::Cash,
         [](BillState&, LineEntry& e) {
             // The text is that of "no product" above, but the focus goes to the entry and not to
             // the product list.
             e.code_mode = true;
             e.product.reset();
             e.batch_index.reset();
             e.batch_id.reset();
             e.np_text = QStringLiteral("NEW1");
         },
         t::kSelectProduct, plain, Field::Entry},
        {"MRP basis at VAT 4 without units per pack", BillKind::Cash,
         [](BillState& s, LineEntry& e) {
             // All three matter together. MRP basis by itself is accepted at VAT 12.5 with units
             // per pack set, as ALineTakesItsUnitsAndWritesItsRow shows.
             s.units_per_pack = 0;
             e.mrp_basis = true;
             e.vat = QStringLiteral("4.00");
         },
         t::kMrpBasisNoUnits, plain, Field::Entry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new state for each case, since some of them spoil the state itself.
        auto s = state(c.kind);
        LineEntry e = entry_for(*s, 0, QStringLiteral("2"));
        c.spoil(*s, e);
        // Counted as well as the lines, because a line with a new N.P. batch would also add an
        // inventory row.
        const qint64 before = batches();
        const AddResult r = add(*s, e);
        EXPECT_FALSE(r.outcome.ok);
        EXPECT_EQ(r.outcome.message.text, c.message);
        EXPECT_EQ(r.outcome.message.title, c.title);
        EXPECT_EQ(r.outcome.focus, c.focus);
        EXPECT_EQ(lines(), 0);
        EXPECT_EQ(batches(), before);
        EXPECT_EQ(units(batch), 100);
        EXPECT_TRUE(s->lines.is_empty());
        // No entry serial is used up by a refused line.
        EXPECT_EQ(s->entry_srno, 0);
    }
}

// Each case runs twice, answered yes and then no. Where no question is expected, both runs must
// add the line, which shows that the answer played no part.
TEST_F(AddLine, QuestionsGoOnWithYesAndStopWithNo) {
    struct Case {
        const char* what;
        BillKind kind;
        std::function<void(BillState&, LineEntry&)> arrange;
        QString question;  // empty: nothing asked
        Field focus_on_no;
    };
    // The limits from both sides: a discount of 7 passes and 7.5 asks. Expiry goes by the month:
    // for a bill of 13 December 2026, 12/2026 asks and 01/2027 does not.
    const Case cases[] = {
        {"discount 7 passes",
         BillKind::Cash,
         [](BillState&, LineEntry& e) { e.discount = QStringLiteral("7"); },
         {},
         Field::None},
        {"discount 7.5 asks", BillKind::Cash,
         [](BillState&, LineEntry& e) { e.discount = QStringLiteral("7.5"); }, t::kDiscountHigh,
         Field::Discount},
        {"discount 100 asks", BillKind::Kits,
         [](BillState&, LineEntry& e) { e.discount = QStringLiteral("100"); }, t::kDiscountHigh,
         Field::Discount},
        {"credit never asks about discount",
         BillKind::Credit,
         [](BillState&, LineEntry& e) { e.discount = QStringLiteral("9"); },
         {},
         Field::None},
        {"expiry this month asks", BillKind::Cash,
         [](BillState&, LineEntry& e) { e.expiry = QStringLiteral("12/2026"); }, t::kNoticeExpiry,
         Field::Entry},
        {"expiry next month passes",
         BillKind::Cash,
         [](BillState&, LineEntry& e) { e.expiry = QStringLiteral("01/2027"); },
         {},
         Field::None},
        {"rate 0 asks", BillKind::Counter,
         [](BillState&, LineEntry& e) { e.rate = QStringLiteral("0"); }, t::kInvalidRate,
         Field::Rate},
    };
    for (const Case& c : cases) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (yes ? " / yes" : " / no"));
            // A run that goes through sells one unit. Lines and stock are put back together, so
            // that the count below is 1 or 0 and the two still agree.
            shop.exec(QStringLiteral("DELETE FROM bills"));
            shop.exec(QStringLiteral("UPDATE inventory SET a_sqty = 100"));
            auto s = state(c.kind);
            LineEntry e = entry_for(*s, 0, QStringLiteral("1"));
            c.arrange(*s, e);
            asker.yes = yes;
            asker.asked.clear();
            const AddResult r = add(*s, e);
            if (c.question.isEmpty()) {
                EXPECT_TRUE(asker.asked.empty());
                EXPECT_TRUE(r.outcome.ok);
                continue;
            }
            ASSERT_EQ(asker.asked.size(), 1u);
            EXPECT_EQ(asker.asked[0].text, c.question);
            // The default is No, so a hasty Enter does not let the doubtful line through.
            EXPECT_EQ(asker.asked[0].default_answer, qb::msg::Answer::No);
            EXPECT_EQ(r.outcome.ok, yes);
            EXPECT_EQ(lines(), yes ? 1 : 0);
            if (!yes) {
                // The clerk has just answered a box, so No brings no second one; the focus alone
                // moves to the field in question.
                EXPECT_FALSE(r.outcome.has_message());
                EXPECT_EQ(r.outcome.focus, c.focus_on_no);
            }
        }
    }
}

TEST_F(AddLine, TheItemsPerBillLimitAsksWithYesTheDefault) {
    // The limit sits in the shared module state, not in the bill state, so it is set before the
    // first ADD.
    qb::module1().max_bill_items = 2;
    auto s = state();
    ASSERT_TRUE(add(*s, entry_for(*s, 0, QStringLiteral("1"))).outcome.ok);
    ASSERT_TRUE(add(*s, entry_for(*s, 0, QStringLiteral("1"))).outcome.ok);
    EXPECT_TRUE(asker.asked.empty());
    s->current_slot = 2;  // another slot counts its own lines
    ASSERT_TRUE(add(*s, entry_for(*s, 0, QStringLiteral("1"))).outcome.ok);
    EXPECT_TRUE(asker.asked.empty());
    // Slot 1 already has its two lines, so the next one is over the limit and asks.
    s->current_slot = 1;
    asker.yes = false;
    EXPECT_FALSE(add(*s, entry_for(*s, 0, QStringLiteral("1"))).outcome.ok);
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].text, t::kMoreItems);
    // Unlike the questions about discount, expiry and rate, this one has Yes as its default.
    EXPECT_EQ(asker.asked[0].default_answer, qb::msg::Answer::Yes);
    asker.yes = true;
    EXPECT_TRUE(add(*s, entry_for(*s, 0, QStringLiteral("1"))).outcome.ok);
    // Two in slot 1, one in slot 2 and the one answered yes; the one answered no left nothing.
    EXPECT_EQ(lines(), 4);
}

TEST_F(AddLine, ALineTakesItsUnitsAndWritesItsRow) {
    qb::module1().user_id = 4;
    auto s = state();
    // Exactly what the batch holds, the largest quantity that can pass.
    LineEntry e = entry_for(*s, 0, QStringLiteral("100"));
    e.discount = QStringLiteral("5");
    e.salesman = QStringLiteral("3");
    e.mrp_basis = true;
    // Changed after the entry was made: the slot is taken from the state at ADD, and ends up in
    // bill_id.
    s->current_slot = 2;
    const AddResult r = add(*s, e);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    EXPECT_EQ(units(batch), 0);  // all of it: accepted
    // Read back through a connection opened after the ADD, so what it sees has been written to the
    // file.
    auto db = shop.open();
    const auto row = db->query_one(QStringLiteral("SELECT * FROM bills"));
    ASSERT_TRUE(row);
    // A successful outcome carries the key of the new row in code.
    EXPECT_EQ(row->integer(QStringLiteral("count")), r.outcome.code);
    EXPECT_EQ(row->integer(QStringLiteral("op")), 1);
    EXPECT_EQ(row->integer(QStringLiteral("srno")), 1);
    // No bill number yet: the line stands under its serial and slot until the bill is saved.
    EXPECT_EQ(row->integer(QStringLiteral("inv_no_cash")), 0);
    EXPECT_EQ(row->date(QStringLiteral("inv_date")), QDate(2026, 12, 13));
    EXPECT_EQ(row->integer(QStringLiteral("medcode")), product);
    EXPECT_EQ(row->integer(QStringLiteral("invt_ref")), batch);
    EXPECT_EQ(row->text(QStringLiteral("batch")), QStringLiteral("B1"));
    EXPECT_EQ(row->date(QStringLiteral("exp_dt")), QDate(2028, 6, 1));
    EXPECT_EQ(row->real(QStringLiteral("sqty")), 100);
    EXPECT_EQ(row->currency(QStringLiteral("rate")).to_text4(), QStringLiteral("10.0000"));
    // The discount typed as 5 is stored in the mrp column. The disc column checked below is a
    // different thing: 0 for this line and 1 for a line from an N.P. batch.
    EXPECT_EQ(row->text(QStringLiteral("mrp")), QStringLiteral("5"));
    EXPECT_EQ(row->real(QStringLiteral("vat_tax")), 12.5);
    // 1 because the entry was on MRP basis.
    EXPECT_EQ(row->integer(QStringLiteral("tax_rate")), 1);
    EXPECT_EQ(row->currency(QStringLiteral("vat_amt")).to_text2(), QStringLiteral("120.00"));
    EXPECT_EQ(row->currency(QStringLiteral("pc")).to_text2(), QStringLiteral("10.00"));
    EXPECT_EQ(row->integer(QStringLiteral("packing")), 10);
    EXPECT_EQ(row->integer(QStringLiteral("userid")), 4);
    EXPECT_EQ(row->integer(QStringLiteral("sales_boy")), 3);
    EXPECT_EQ(row->integer(QStringLiteral("bill_id")), 2);
    EXPECT_EQ(row->integer(QStringLiteral("disc")), 0);
    // A cash line stores a dash for the time; a credit line stores the time itself, as a later
    // test shows.
    EXPECT_EQ(row->text(QStringLiteral("ptime")), QStringLiteral("-"));

    // One unit more than the batch holds: the message names what it has now.
    shop.exec(QStringLiteral("UPDATE inventory SET a_sqty = 3"));
    // The state still lists the batch as it was before the stock changed, so the 3 in the message
    // can come only from a fresh read at ADD.
    const AddResult shortr = add(*s, entry_for(*s, 0, QStringLiteral("4")));
    EXPECT_FALSE(shortr.outcome.ok);
    EXPECT_EQ(shortr.outcome.message.text, t::short_stock(3));
    // Spelled out as well, since comparing with short_stock alone would pass whatever its wording;
    // the number has two spaces on either side.
    EXPECT_EQ(shortr.outcome.message.text,
              QStringLiteral("QUANTITY BILLED BY ANOTHER USER. STOCK AT PRESENT IS  3  . PLEASE "
                             "CHANGE ACCORDINGLY."));
    EXPECT_EQ(shortr.outcome.message.title, QStringLiteral(" Quorbel : NETWORK MESSAGE."));
    EXPECT_EQ(shortr.outcome.focus, Field::Quantity);
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(units(batch), 3);
}

TEST_F(AddLine, OneSerialForEverySlotAndTheBillNumberInModifyMode) {
    // Another station's open bill, of no units.
    shop.exec(QStringLiteral("INSERT INTO bills (op, srno, userid, invt_ref) VALUES (2, 6, 9, ?)"),
              {batch});
    auto s = state();
    ASSERT_TRUE(add(*s, entry_for(*s, 0, QStringLiteral("1"))).outcome.ok);
    ASSERT_TRUE(add(*s, entry_for(*s, 0, QStringLiteral("1"))).outcome.ok);
    s->current_slot = 2;
    ASSERT_TRUE(add(*s, entry_for(*s, 0, QStringLiteral("1"))).outcome.ok);
    // The highest serial in the file is 6, from another user and another kind of bill, so this
    // bill takes 7. The second line and the line in slot 2 keep 7 and do not go on to 8 and 9; the
    // slot tells them apart.
    EXPECT_EQ(s->entry_srno, 7);
    EXPECT_EQ(shop.value(QStringLiteral("SELECT GROUP_CONCAT(srno || ':' || bill_id) FROM bills "
                                        "WHERE op = 1"))
                  .toString(),
              QStringLiteral("7:1,7:1,7:2"));

    // A line added to a saved bill goes straight under its number, 41, and takes no serial. The
    // last two zeros are the credit slot and the salesman left blank.
    auto credit = state(BillKind::Credit);
    credit->modify_mode = true;
    credit->modify_bill_no = 41;
    ASSERT_TRUE(add(*credit, entry_for(*credit, 0, QStringLiteral("1"))).outcome.ok);
    EXPECT_EQ(credit->entry_srno, 0);
    EXPECT_EQ(
        shop.value(QStringLiteral("SELECT srno || ':' || inv_no_credit || ':' || bill_id || ':' || "
                                  "sales_boy FROM bills WHERE op = 3"))
            .toString(),
        QStringLiteral("0:41:0:0"));
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

TEST_F(AddLine, TheCreditLineCarriesTheSharedClockOrTheStationsTime) {
    auto s = state(BillKind::Credit);
    LineEntry e = entry_for(*s, 0, QStringLiteral("1"));
    // Three decimals, to show that the rate is neither rounded in the table nor in the grid.
    e.vat = QStringLiteral("12.345");
    ASSERT_TRUE(add(*s, e).outcome.ok);  // no emit.mdb here: the station's time
    EXPECT_EQ(shop.value(QStringLiteral("SELECT ptime FROM bills")).toString(),
              QStringLiteral("10:30"));
    EXPECT_EQ(shop.value(QStringLiteral("SELECT vat_tax FROM bills")).toDouble(), 12.345);
    EXPECT_EQ(s->lines.cell(1, col::kVat), QStringLiteral("12.345"));
    EXPECT_EQ(s->lines.cell(1, col::kSlot), QStringLiteral("0"));
}

// One N.P. batch is followed through its life: made by the first ADD, sold from again by its id,
// and refused once its supplier code is no longer -1.
TEST_F(AddLine, NpBatchesAreMadeReusedAndRefusedOnceAdjusted) {
    auto s = state();
    LineEntry e = entry_for(*s, 0, QStringLiteral("7"));
    // A listed batch together with an N.P. text would be refused as two batches, so the listed one
    // is cleared.
    e.batch_index.reset();
    e.batch_id.reset();
    e.np_text = QStringLiteral("N'P\"1; DROP TABLE bills;--");  // stored as typed, never as SQL
    e.expiry = QStringLiteral("05/2027");
    const AddResult first = add(*s, e);
    ASSERT_TRUE(first.outcome.ok) << first.outcome.message.text.toStdString();
    auto db = shop.open();
    const auto np = db->query_one(QStringLiteral("SELECT * FROM inventory WHERE sup_code = -1"));
    ASSERT_TRUE(np);
    EXPECT_EQ(np->integer(QStringLiteral("counter")), first.batch_id);
    EXPECT_EQ(np->integer(QStringLiteral("mcode")), product);
    EXPECT_EQ(np->integer(QStringLiteral("op")), 3);
    EXPECT_EQ(np->text(QStringLiteral("packing")), QStringLiteral("1"));
    EXPECT_EQ(np->text(QStringLiteral("batch")), e.np_text);
    EXPECT_EQ(np->date(QStringLiteral("exp_dt")), QDate(2027, 5, 1));
    // For an N.P. batch t_sqty adds up the units sold: 7 now, and 7 + 500 = 507 after the next
    // ADD. There is no stock to run short of, which is why 500 is accepted.
    EXPECT_EQ(np->real(QStringLiteral("t_sqty")), 7);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT disc FROM bills")).toInt(), 1);
    EXPECT_EQ(s->lines.cell(1, col::kNp), QStringLiteral("1"));
    EXPECT_EQ(s->lines.colour(1), kNpLineColour);

    // Picked from the list: the same batch, any quantity.
    list_into(*s, shop.file(), product);
    ASSERT_EQ(s->np_batch_rows.size(), 1u);
    e.np_id = s->np_batch_rows[0].counter;
    e.quantity = QStringLiteral("500");
    ASSERT_TRUE(add(*s, e).outcome.ok);
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT t_sqty FROM inventory WHERE sup_code = -1")).toDouble(),
        507);
    // Still two, B1 and the N.P. batch: the id made ADD use the existing row, though the text is
    // filled in as well.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM inventory")).toInt(), 2);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));

    // Taken up by a purchase meanwhile: refused, nothing written.
    db->exec(QStringLiteral("UPDATE inventory SET sup_code = 5 WHERE counter = ?"), {*e.np_id});
    const AddResult adjusted = add(*s, e);
    EXPECT_EQ(adjusted.outcome.message.text, t::kNpConverted);
    EXPECT_EQ(adjusted.outcome.message.title, QStringLiteral("Quorbel  SEARCH ENGINE"));
    EXPECT_EQ(lines(), 2);
}

// The N.P. batch still picked after the product changed belongs to another
// product: ADD refuses it under the lock and writes nothing.
TEST_F(AddLine, AnotherProductsNpBatchIsRefused) {
    // Text and id below both fit this batch; the product is all that differs, so nothing else can
    // cause the refusal.
    const qint64 other = shop.add_product(QStringLiteral("Crocin"), QStringLiteral("10"));
    BatchSpec nb;
    nb.batch = QStringLiteral("NPX");
    nb.supplier = -1;
    const qint64 np = shop.add_batch(other, nb);
    // Run for a slotted kind and for credit, so that both are seen to make the check.
    for (const BillKind kind : {BillKind::Cash, BillKind::Credit}) {
        SCOPED_TRACE(config_of(kind).name.toStdString());
        auto s = state(kind);
        LineEntry e = entry_for(*s, 0, QStringLiteral("2"));
        e.batch_index.reset();
        e.batch_id.reset();
        e.np_text = QStringLiteral("NPX");
        e.np_id = np;
        const AddResult r = add(*s, e);
        EXPECT_FALSE(r.outcome.ok);
        EXPECT_EQ(r.outcome.message.text, t::kNoBatch);
        EXPECT_EQ(r.outcome.focus, Field::Entry);
        EXPECT_EQ(lines(), 0);
        EXPECT_EQ(shop.batch_units("t_sqty", np), 0);
        EXPECT_TRUE(s->lines.is_empty());
    }
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

TEST_F(AddLine, AFailingStepRollsBackTheLineTheStockAndANewNpBatch) {
    // The trigger makes the insert of the bill line itself fail, so stock taken or a batch made in
    // the same ADD has to be undone with it.
    shop.exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON bills BEGIN SELECT RAISE(ABORT, 'x'); END"));
    auto s = state();
    LineEntry np = entry_for(*s, 0, QStringLiteral("2"));
    np.batch_index.reset();
    np.batch_id.reset();
    np.np_text = QStringLiteral("NEW");
    // First a line from the listed batch, which tests that its units come back, then one with a
    // new N.P. batch, which tests that the batch disappears again.
    for (const LineEntry& e : {entry_for(*s, 0, QStringLiteral("2")), np}) {
        const AddResult r = add(*s, e);
        EXPECT_FALSE(r.outcome.ok);
        EXPECT_EQ(r.outcome.message.title, t::kTitleAddError);
        EXPECT_EQ(lines(), 0);
        EXPECT_EQ(batches(), 1);
        EXPECT_EQ(units(batch), 100);
        // The state in memory must be untouched too: a serial kept from a failed ADD would not be
        // in the file.
        EXPECT_EQ(s->entry_srno, 0);
        EXPECT_TRUE(s->lines.is_empty());
    }
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

TEST_F(AddLine, TheGridFillsItsBlankRowThenAppendsWithAmountsAndSlotTotals) {
    auto s = state();
    LineEntry e = entry_for(*s, 0, QStringLiteral("3"));
    e.discount = QStringLiteral("5");
    e.rate = QStringLiteral("10");
    ASSERT_TRUE(add(*s, e).outcome.ok);
    // Lines begin at row 1, so two rows after the first ADD mean that the blank row was filled and
    // none added.
    EXPECT_EQ(s->lines.rowCount(), 2);
    // 3 units at 10 are 30.00, less 5 percent 28.50, plus 12.5 percent VAT 32.0625, shown as
    // 32.06.
    EXPECT_EQ(s->lines.cell(1, col::kAmount), QStringLiteral("32.06"));
    EXPECT_EQ(s->lines.colour(1), kEvenRowsColour);
    EXPECT_EQ(s->lines.cell(1, col::kVat), QStringLiteral("12.50"));
    // The grid row carries the key of its row in bills, which links the two.
    EXPECT_EQ(s->lines.cell(1, col::kLineId).toLongLong(),
              shop.value(QStringLiteral("SELECT MAX(count) FROM bills")).toLongLong());
    ASSERT_TRUE(add(*s, entry_for(*s, 0, QStringLiteral("1"))).outcome.ok);
    EXPECT_EQ(s->lines.colour(2), kOddRowsColour);
    s->current_slot = 3;
    ASSERT_TRUE(add(*s, entry_for(*s, 0, QStringLiteral("2"))).outcome.ok);
    EXPECT_EQ(s->lines.total(1).to_text2(), QStringLiteral("43.31"));  // 32.06 + 11.25
    // 2 units at 10 plus 12.5 percent. Slot 2 has no lines, and its total is zero rather than
    // missing.
    EXPECT_EQ(s->lines.total(3).to_text2(), QStringLiteral("22.50"));
    EXPECT_EQ(s->lines.total(2).to_text2(), QStringLiteral("0.00"));
    EXPECT_EQ(s->lines.lines_in_slot(1), 2);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

// A quantity shows as the whole number it is, however large, wherever the
// line comes from: ADD, a grid key, Modify. SAVE reads back the stored units.
TEST_F(AddLine, QuantitiesShowAsWholeNumbersAndSaveAsStored) {
    // An N.P. batch, because a listed batch of 100 units could not supply a million.
    BatchSpec nb;
    nb.batch = QStringLiteral("NP1");
    nb.supplier = -1;
    const qint64 np = shop.add_batch(product, nb);
    BillState s(BillKind::Cash);
    s.current_slot = 1;
    const int row = qb::testing::key_np_line(s, shop, np, QStringLiteral("1000000"));
    // A number printed with six significant digits would read 1e+06 here.
    EXPECT_EQ(s.lines.cell(row, col::kQuantity), QStringLiteral("1000000"));
    change_quantity(s, row, QuantityKey::Plus, shop.context());
    EXPECT_EQ(s.lines.cell(row, col::kQuantity), QStringLiteral("1000001"));
    BillHeader h;
    h.date = QDate(2026, 12, 13);
    const SaveResult saved = save_bill(s, h, shop.documents(BillKind::Cash), qb::testing::yes);
    ASSERT_TRUE(saved.saved) << saved.outcome.message.title.toStdString();
    // A state of its own, so the quantity shown after reopening comes from the file and not from
    // the grid that was saved.
    BillState again(BillKind::Cash);
    ASSERT_TRUE(reopen_bill(again, QString::number(saved.bill_no), shop.documents(BillKind::Cash),
                            qb::testing::yes)
                    .loaded);
    EXPECT_EQ(again.lines.cell(1, col::kQuantity), QStringLiteral("1000001"));
    // Whole numbers lose their decimals, but a fraction must not be rounded away.
    EXPECT_EQ(quantity_text(0.5), QStringLiteral("0.5"));  // an old fractional line reads back
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

// next_copy_row hands out the rows in order and keeps its place in the state. Once they are used
// up it returns nothing and ends the copy mode, and further calls still return nothing.
TEST(CopyReplay, OffersEachCopiedRowOnceThenEndsCopyMode) {
    BillState s(BillKind::Cash);
    s.copy_in_progress = true;
    s.copy_rows = {{QStringLiteral("A >> 10"), QStringLiteral("2")},
                   {QStringLiteral("B >> 5"), QStringLiteral("1")}};
    EXPECT_EQ(next_copy_row(s)->product, QStringLiteral("A >> 10"));
    // The quantity 1 belongs to the second row, which shows that the first call moved on.
    EXPECT_EQ(next_copy_row(s)->quantity, QStringLiteral("1"));
    EXPECT_FALSE(next_copy_row(s));
    EXPECT_FALSE(s.copy_in_progress);
    EXPECT_FALSE(next_copy_row(s));
}
