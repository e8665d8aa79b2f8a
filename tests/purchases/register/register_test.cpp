// SAVE of a purchase bill: its checks, its number from the shared sequence,
// its batches stamped and its PR voucher posted in one transaction; failures
// leave nothing; a loaded bill keeps its number and rewrites its rows.
#include <gtest/gtest.h>

#include <QProcess>

#include "core/db/event.h"
#include "core/db/numbering.h"
#include "purchases/purchases_text.h"
#include "register_shop.h"
#include "vouchers/journal_store.h"

using namespace qb;
using namespace qb::purchases;
using qb::testing::journal_balances;
using qb::testing::RegisterShop;
using qb::testing::save;
using qb::testing::set_box;
using qb::testing::stock_agrees;

namespace {

// The parsed result is dereferenced unchecked, so this helper is only for well-formed literals
// such as "810.45".
Currency money(const char* t) { return *Currency::parse(QString::fromLatin1(t)); }

Currency balance(const RegisterShop& shop, qint64 code) {
    auto db = shop.open();
    return *vouchers::journal::account_balance(*db, code);
}

// Every batch of the bill as SAVE left it: register number, supplier, ex_long.
struct Stamped {
    // Stays 0 until the bill is registered, then holds the number shared with its PR voucher.
    qint64 prno;
    qint64 sup_code;
    qint64 ex_long;
    // A keyed but unregistered batch has 1 here and SAVE turns it to 0, so 1 after a failed SAVE
    // shows that the batch was left alone.
    qint64 srno;
};
// Finds the batch through the bill's counter cell and reads it back from the file, not from the
// bill in memory. The row must exist and hold a counter, because neither the index nor the found
// batch is checked.
Stamped stamped(const RegisterShop& shop, const PurchaseBill& bill, size_t row = 0) {
    const auto b = shop.batch(bill.counter_cells[row].toLongLong());
    return {b->integer(QStringLiteral("prno")), b->integer(QStringLiteral("sup_code")),
            b->integer(QStringLiteral("ex_long")), b->integer(QStringLiteral("srno"))};
}

}  // namespace

// Three bills go into one shop so that the golden file can hold their postings side by side. A
// fills every box, B has a round-off of the other sign, and C leaves Text20 empty and has a zero
// round-off.
TEST(PurchaseSave, PostsOneRowPerFilledBoxAndStampsTheBatches) {
    RegisterShop shop;
    // A: every box, a negative round-off, a deduction and charges below 0.
    PurchaseBill a = shop.key_bill(2);
    // Text18 gets -5 on purpose: the expected supplier credit of 810.45 is reached without it. If
    // a charge below 0 were posted, the credit would be 805.45 instead.
    for (const auto& [box, amount] :
         std::vector<std::pair<const char*, const char*>>{{"Text20", "450.00"},
                                                          {"Text29", "40.00"},
                                                          {"Text21", "190.00"},
                                                          {"Text23", "27.00"},
                                                          {"Text24", "60.00"},
                                                          {"Text12", "48.00"},
                                                          {"Text30", "4.80"},
                                                          {"Text18", "-5"},
                                                          {"Text19", "12.00"},
                                                          {"Text22", "-0.35"},
                                                          {"Text27", "3"}})
        set_box(a, box, QString::fromLatin1(amount));
    a.accounts.mrp_total_5 = QStringLiteral("960.00");
    a.accounts.mrp_total_4 = QStringLiteral("120.00");
    // The outer blanks, like the all-blank narration of bill B, reach the journal rows that are
    // compared with the golden file below.
    a.narration = QStringLiteral("  first bill  ");
    a.on_mrp = true;
    // Must be read before SAVE. The test compares the difference, so the opening balance of the
    // supplier does not matter.
    const Currency before = balance(shop, shop.supplier);
    const Registration ra = save(shop, a);
    ASSERT_TRUE(ra.outcome.ok) << ra.outcome.message.text.toStdString();
    // Nothing in the fresh shop has a number yet, so the sequence starts at 1. The outcome's code
    // repeats the register number.
    EXPECT_EQ(ra.prno, 1);
    EXPECT_EQ(ra.outcome.code, 1);
    // The supplier is credited with the boxes, the deduction taken off, the
    // round-off with its sign: 450 + 40 + 190 + 27 + 60 + 48 + 4.80 - 12 - 0.35 + 3.
    EXPECT_EQ(balance(shop, shop.supplier) - before, -money("810.45"));
    // The second batch is checked, not the first, to show that stamping goes on past the first row
    // of the grid.
    const auto b = shop.batch(a.counter_cells[1].toLongLong());
    EXPECT_EQ(b->integer(QStringLiteral("prno")), 1);
    EXPECT_EQ(b->integer(QStringLiteral("sup_code")), shop.supplier);
    EXPECT_EQ(b->text(QStringLiteral("pur_bill_no")), QStringLiteral("MD/771"));
    EXPECT_EQ(b->date(QStringLiteral("pur_bill_dt")), QDate(2026, 4, 28));
    EXPECT_EQ(b->integer(QStringLiteral("ex_long")), 1);
    EXPECT_EQ(b->integer(QStringLiteral("srno")), 0);
    EXPECT_EQ(b->integer(QStringLiteral("mrp_inv")), 1);
    // A registered batch is not locked: purchased is set only while a loaded bill is open for
    // change.
    EXPECT_FALSE(b->yes(QStringLiteral("purchased")));
    EXPECT_EQ(b->integer(QStringLiteral("op")), 0);

    // B: a positive round-off and blank narration; C: only the 4 % boxes, no round-off.
    PurchaseBill pb = shop.key_bill(1);
    set_box(pb, "Text20", QStringLiteral("100"));
    set_box(pb, "Text22", QStringLiteral("0.35"));
    pb.narration = QStringLiteral("   ");
    ASSERT_TRUE(save(shop, pb).outcome.ok);
    PurchaseBill c = shop.key_bill(1);
    set_box(c, "Text29", QStringLiteral("40"));
    set_box(c, "Text30", QStringLiteral("1.60"));
    set_box(c, "Text22", QStringLiteral("0"));
    c.accounts.mrp_total_4 = QStringLiteral("60");
    const Registration rc = save(shop, c);
    ASSERT_TRUE(rc.outcome.ok);
    // A took 1 and B took 2, so C must get 3. A gap here would mean that a SAVE used up more than
    // one number.
    EXPECT_EQ(rc.prno, 3);
    EXPECT_EQ(stamped(shop, pb).ex_long, 1);
    EXPECT_EQ(stamped(shop, c).ex_long, 0);

    // Compares the PR rows of all three bills at once, so a changed amount or account, or a
    // different order of the saves above, shows up as a difference from the stored text.
    qb::testing::expect_golden(QStringLiteral("pr_postings.txt"), shop.pr_rows_text());
    EXPECT_TRUE(stock_agrees(shop.file()));
    EXPECT_TRUE(journal_balances(shop.file()));
    EXPECT_TRUE(qb::testing::balances_agree(shop.file(), [](db::Database& db, qint64 code) {
        return vouchers::journal::account_balance(db, code);
    }));
}

// Journal and batches draw on one sequence: the next number is one above the higher of the two
// maxima. A bill opened for change skips this and reuses its loaded number.
TEST(PurchaseSave, TakesTheNextSharedNumberAndAModifiedBillKeepsItsOwn) {
    struct Case {
        const char* name;
        // Empty means that no journal row is inserted, which also covers the maximum of an empty
        // table.
        std::optional<qint64> vno;   // highest journal number, of another voucher type
        std::optional<qint64> prno;  // highest register number of a batch
        qint64 expected;
    };
    // With journal 40 and batches 41 the result is max(40, 41) + 1 = 42; with 44 and 41 it is 45.
    // A side without rows counts as 0, so 7 alone gives 8 and an empty file gives 1.
    const Case cases[] = {{"both 40", 40, 40, 41},
                          {"batches ahead", 40, 41, 42},
                          {"journal ahead", 44, 41, 45},
                          {"no journal rows", std::nullopt, 7, 8},
                          {"empty file", std::nullopt, std::nullopt, 1}};
    for (const Case& k : cases) {
        // Each case needs its own file, because the maxima left by an earlier case would raise the
        // next number.
        RegisterShop shop;
        {
            auto db = shop.open();
            // An RV row is used because the sequence is shared between voucher types. Looking only
            // at PR rows would find nothing here and give a number too low.
            if (k.vno)
                db->exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, "
                                        "payact) VALUES ('RV', ?, '2026-05-01', 10000, 1, ?)"),
                         {*k.vno, shop.supplier});
            // The row has op 4, the kind that SAVE refuses in a purchase grid, yet its prno still
            // counts towards the highest register number.
            if (k.prno)
                db->exec(QStringLiteral("INSERT INTO inventory (mcode, op, prno, packing, a_sqty) "
                                        "VALUES (?, 4, ?, '1', 0)"),
                         {shop.syrup, *k.prno});
        }
        PurchaseBill bill = shop.key_bill(1);
        set_box(bill, "Text20", QStringLiteral("10"));
        const Registration r = save(shop, bill);
        ASSERT_TRUE(r.outcome.ok) << k.name << r.outcome.message.text.toStdString();
        // The number returned, the one stamped on the batch and the one on the voucher must agree.
        // Only Text20 is filled, so exactly one PR row is expected.
        EXPECT_EQ(r.prno, k.expected) << k.name;
        EXPECT_EQ(stamped(shop, bill).prno, k.expected) << k.name;
        EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM daybok WHERE vouctype = 'PR' "
                                            "AND vno = ?"),
                             {k.expected}),
                  1)
            << k.name;
    }

    // A loaded bill 57 keeps 57 whatever the maxima are.
    RegisterShop shop;
    PurchaseBill bill = shop.key_bill(1);
    {
        auto db = shop.open();
        // Puts the keyed batch in the state of a registered bill 57 that is open for change. This
        // has to run before the next insert, since it has no WHERE and would turn the 90 into 57
        // as well.
        db->exec(QStringLiteral("UPDATE inventory SET prno = 57, srno = 0, purchased = -1"));
        db->exec(QStringLiteral("INSERT INTO inventory (mcode, op, prno, packing, a_sqty) "
                                "VALUES (?, 4, 90, '1', 0)"),
                 {shop.syrup});
    }
    // Both fields are needed to reach the modify path. As a new bill this one would get 91, one
    // above the 90 inserted above.
    bill.modify_mode = true;
    bill.loaded_prno = 57;
    set_box(bill, "Text20", QStringLiteral("10"));
    const Registration r = save(shop, bill);
    ASSERT_TRUE(r.outcome.ok);
    EXPECT_EQ(r.prno, 57);
    EXPECT_EQ(stamped(shop, bill).prno, 57);
    // Registering again also ends the lock that was set on the batch before SAVE.
    EXPECT_FALSE(shop.batch(bill.counter_cells[0].toLongLong())->yes(QStringLiteral("purchased")));
}

// Each case spoils one thing in a bill that is otherwise good, so the message and the focus can be
// traced to a single check. The dates are tried on both sides of the year's edges, 01/04/26 and
// 31/03/27.
TEST(PurchaseSave, ChecksTheBillInOrderBeforeAskingAnything) {
    RegisterShop shop;
    // Stays unchanged: every case works on a copy, and the question at the end is asked about this
    // bill.
    const PurchaseBill good = shop.key_bill(1);
    struct Case {
        const char* name;
        std::function<void(PurchaseBill&)> change;
        const char* message;  // nullptr: passes
        // Compared only when a message is expected; passing cases leave it at None.
        Field focus;
    };
    const std::vector<Case> cases{
        {"an empty grid", [](PurchaseBill& b) { b.batch_cells = {QString()}; }, "NOTHING TO SAVE",
         Field::None},
        {"two rows with blank cells are not empty",
         [](PurchaseBill& b) {
             // Only a single blank row counts as an empty grid. Two blank rows pass this check,
             // and a row without a batch is refused later, when SAVE comes to register it.
             b.batch_cells = {QString(), QString()};
         },
         nullptr, Field::None},
        {"no supplier", [](PurchaseBill& b) { b.supplier.reset(); }, "INVALID SELECTION",
         Field::Supplier},
        {"bill number a dash", [](PurchaseBill& b) { b.bill_no = QStringLiteral(" - "); },
         "INVALID DATA", Field::BillNo},
        {"bill date not a date", [](PurchaseBill& b) { b.bill_date = QStringLiteral("31/02/26"); },
         "INVALID DATA", Field::BillDate},
        {"bill date outside the year",
         [](PurchaseBill& b) { b.bill_date = QStringLiteral("15/03/25"); }, nullptr, Field::None},
        {"voucher date not a date",
         [](PurchaseBill& b) { b.voucher_date = QStringLiteral("__/__/__"); }, "INVALID DATA",
         Field::VoucherDate},
        {"voucher date the first day",
         [](PurchaseBill& b) { b.voucher_date = QStringLiteral("01/04/26"); }, nullptr,
         Field::None},
        {"voucher date the last day",
         [](PurchaseBill& b) { b.voucher_date = QStringLiteral("31/03/27"); }, nullptr,
         Field::None},
        {"voucher date a day early",
         [](PurchaseBill& b) { b.voucher_date = QStringLiteral("31/03/26"); }, "INVALID DATE.",
         Field::VoucherDate},
        {"voucher date a day late",
         [](PurchaseBill& b) { b.voucher_date = QStringLiteral("01/04/27"); }, "INVALID DATE.",
         Field::VoucherDate},
        {"due date not a date", [](PurchaseBill& b) { b.due_date = QString(); }, "INVALID DATA",
         Field::DueDate},
        {"an amount without an account",
         [](PurchaseBill& b) {
             set_box(b, "Text21", QStringLiteral("5"));
             // Index 2 is the slot of Text21. The missing account matters only because the box has
             // an amount; the last case clears the same slot with the box empty and passes.
             b.accounts.accounts[2] = 0;
         },
         "ACCOUNT OF A POSTING BOX NOT FOUND. PRESS REFRESH LISTS.", Field::Refresh},
        {"an amount with a thousands comma",
         [](PurchaseBill& b) { set_box(b, "Text21", QStringLiteral("1,234.50")); }, "INVALID DATA",
         Field::AmountBox},
        {"an amount followed by text",
         [](PurchaseBill& b) { set_box(b, "Text22", QStringLiteral("5 rs")); }, "INVALID DATA",
         Field::AmountBox},
        {"an amount the books could not sum",
         [](PurchaseBill& b) { set_box(b, "Text19", QStringLiteral("922337203685477")); },
         "INVALID DATA", Field::AmountBox},
        {"an amount just below the limit in every box",
         [](PurchaseBill& b) {
             // Eleven boxes of 999999999999.99 add up to just under 11000000000000, which the
             // books can still sum. The case before shows that 922337203685477 in a single box is
             // refused.
             for (const char* box : {"Text20", "Text12", "Text21", "Text23", "Text24", "Text18",
                                     "Text19", "Text22", "Text27", "Text29", "Text30"})
                 set_box(b, box, QStringLiteral("999999999999.99"));
         },
         nullptr, Field::None},
        {"an MRP total that is no amount",
         [](PurchaseBill& b) { b.accounts.mrp_total_4 = QStringLiteral("12O"); }, "INVALID DATA",
         Field::AmountBox},
        {"amounts as typed with blanks and a sign",
         [](PurchaseBill& b) {
             // A leading blank and a minus sign are accepted, whereas a thousands comma or
             // trailing text is refused and not cut off at the first odd character.
             set_box(b, "Text21", QStringLiteral(" 190.5"));
             set_box(b, "Text22", QStringLiteral("-0.35"));
         },
         nullptr, Field::None},
        {"an empty box without an account", [](PurchaseBill& b) { b.accounts.accounts[2] = 0; },
         nullptr, Field::None},
    };
    for (const Case& c : cases) {
        PurchaseBill b = good;
        c.change(b);
        // Takes only the bill and the year, no file, so a pass here says nothing about whether the
        // batches or accounts still exist. SAVE finds that out itself.
        const purchases::Outcome o = check_bill(b, shop.year());
        if (!c.message) {
            EXPECT_TRUE(o.ok) << c.name << ": " << o.message.text.toStdString();
            continue;
        }
        EXPECT_FALSE(o.ok) << c.name;
        EXPECT_EQ(o.message.text, QString::fromLatin1(c.message)) << c.name;
        EXPECT_EQ(o.focus, c.focus) << c.name;
    }
    // A default bill has no supplier either, so this message proves that the grid is checked
    // first.
    EXPECT_EQ(check_bill(PurchaseBill{}, shop.year()).message.text,
              QStringLiteral("NOTHING TO SAVE"));

    // No to the question: nothing is written.
    const Registration no = press_save(shop.file(), good, shop.year(), [](const msg::Message& m) {
        EXPECT_EQ(m.text, QStringLiteral("REGISTER PURCHASE BILL?"));
        EXPECT_EQ(m.default_answer, msg::Answer::Yes);
        return false;
    });
    // Answering No is not a success, but it is no error either: the focus goes back to the product
    // entry and the batch keeps register number 0.
    EXPECT_FALSE(no.outcome.ok);
    EXPECT_EQ(no.outcome.focus, Field::Product);
    EXPECT_EQ(stamped(shop, good).prno, 0);
}

// Each case lets the bill pass its first checks and then makes the registration fail on the file.
// Afterwards there must be no journal row, no stamped batch and no number used up.
TEST(PurchaseSave, AFailureAnywhereLeavesNothingAndTheNumberFree) {
    struct Case {
        const char* name;
        // In the text, %1 becomes the counter of the second batch and %2 the code of the supplier.
        const char* arrange;  // SQL run before SAVE; ? is the second batch
        const char* message;
        // This is 1 wherever the file holds no number after the failure. It is 4 in the case that
        // stamps prno 3 on a batch, because that row stands and raises the maximum.
        qint64 next_number;  // still free after the failure
    };
    const Case cases[] = {
        {"a batch that cannot be written",
         "CREATE TRIGGER fail BEFORE UPDATE ON inventory WHEN NEW.counter = %1 "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
         "THE CHANGE COULD NOT BE SAVED. NOTHING WAS WRITTEN: disk full", 1},
        {"a journal row that cannot be written",
         "CREATE TRIGGER fail BEFORE INSERT ON daybok WHEN NEW.recact = 13 "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
         "THE CHANGE COULD NOT BE SAVED. NOTHING WAS WRITTEN: disk full", 1},
        {"a batch deleted meanwhile", "DELETE FROM inventory WHERE counter = %1",
         "THERE WAS SOME ERROR OBSERVED. THIS INVOICE CANNOT BE REGISTERED. RETRY.", 1},
        {"a batch another bill registered meanwhile",
         "UPDATE inventory SET srno = 0, prno = 3 WHERE counter = %1",
         "THERE WAS SOME ERROR OBSERVED. THIS INVOICE CANNOT BE REGISTERED. RETRY.", 4},
        {"a delivery-note batch in the grid", "UPDATE inventory SET op = 4 WHERE counter = %1",
         "THERE WAS SOME ERROR OBSERVED. THIS INVOICE CANNOT BE REGISTERED. RETRY.", 1},
        {"the supplier deleted meanwhile", "DELETE FROM ledger_acts WHERE code = %2",
         "SUPPLIER NOT FOUND. PRESS REFRESH LISTS.", 1},
        {"a posting account deleted meanwhile", "DELETE FROM ledger_acts WHERE code = 13",
         "ACCOUNT OF A POSTING BOX NOT FOUND. PRESS REFRESH LISTS.", 1},
    };
    for (const Case& k : cases) {
        RegisterShop shop;
        // Three rows put the spoiled batch in the middle, so a partial write on either side of it
        // would be seen.
        PurchaseBill bill = shop.key_bill(3);
        set_box(bill, "Text20", QStringLiteral("100"));
        // Two boxes are filled so that the failing journal row, the one debiting account 13, is
        // not the only posting of the bill.
        set_box(bill, "Text21", QStringLiteral("50"));
        const qint64 second = bill.counter_cells[1].toLongLong();
        // Runs after the bill has been keyed, so the bill still refers to rows and accounts that
        // another station has changed or deleted in the meantime.
        shop.open()->exec(QString::fromLatin1(k.arrange)
                              .replace(QStringLiteral("%1"), QString::number(second))
                              .replace(QStringLiteral("%2"), QString::number(shop.supplier)));
        const Registration r = save(shop, bill);
        EXPECT_FALSE(r.outcome.ok) << k.name;
        EXPECT_EQ(r.prno, 0) << k.name;
        EXPECT_EQ(r.outcome.message.text, QString::fromLatin1(k.message)) << k.name;
        EXPECT_EQ(r.outcome.message.icon, msg::Icon::Critical) << k.name;
        EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM daybok")), 0) << k.name;
        // AND binds tighter than OR, so this counts batches that carry number 1, or that are
        // marked registered without a number. The batch planted with prno 3 and srno 0 is not
        // counted.
        EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE prno = 1 "
                                            "OR srno = 0 AND prno = 0")),
                  0)
            << k.name;
        // The number was not used up.
        auto db = db::Database::open(shop.file(), db::OpenMode::Exclusive);
        // The number is worked out from the stored maxima, so undoing the transaction is enough to
        // free it; there is no separate counter to set back.
        EXPECT_EQ(db::next_shared_vno(*db), k.next_number) << k.name;
    }
    // A row without a batch fails the same way, also among several rows.
    RegisterShop shop;
    PurchaseBill bill = shop.key_bill(2);
    // The batch and counter cells are parallel lists, so both must grow together to make one blank
    // third row.
    bill.batch_cells.push_back(QString());
    bill.counter_cells.push_back(QString());
    const Registration r = save(shop, bill);
    EXPECT_EQ(r.outcome.message.text, text::kCannotRegister);
    EXPECT_EQ(r.outcome.message.title, QStringLiteral("Quorbel : DATA NOT TRACED"));
    // The first row has a valid batch, so finding it still at 1 shows that the bad third row undid
    // the whole bill.
    EXPECT_EQ(stamped(shop, bill).srno, 1);
    EXPECT_TRUE(stock_agrees(shop.file()));
}

// In modify mode each box is compared with the journal row remembered for it: a filled box
// rewrites its row or adds one, and an emptied box deletes it. The test does all of these in a
// single SAVE, then repeats with a remembered row that is gone.
TEST(PurchaseSave, ALoadedBillRewritesAddsAndDeletesItsRowsInPlace) {
    RegisterShop shop;
    PurchaseBill bill = shop.key_bill(2);
    set_box(bill, "Text20", QStringLiteral("100.00"));
    set_box(bill, "Text18", QStringLiteral("7"));
    set_box(bill, "Text22", QStringLiteral("0.40"));
    const Registration first = save(shop, bill);
    ASSERT_TRUE(first.outcome.ok);
    // The load of the bill remembers each box's row and locks its batches.
    auto row_of = [&](qint64 debited) {
        // Returns the id of the row that debits the given account, or 0 when there is none. The
        // test relies on that 0 below to show a deletion.
        return shop.count(QStringLiteral("SELECT rec_counter FROM daybok WHERE vouctype = 'PR' "
                                         "AND vno = ? AND recact = ?"),
                          {first.prno, debited});
    };
    PurchaseBill loaded = bill;
    loaded.modify_mode = true;
    loaded.loaded_prno = first.prno;
    const qint64 row12 = row_of(12);
    // Slots follow the box order: 0 is Text20, 7 is Text18 and 9 is Text22. A wrong slot would
    // make SAVE rewrite or delete the row of another box.
    loaded.accounts.remembered[0] = row12;
    loaded.accounts.remembered[7] = row_of(10);
    loaded.accounts.remembered[9] = row_of(8);
    shop.open()->exec(QStringLiteral("UPDATE inventory SET purchased = -1 WHERE prno = ?"),
                      {first.prno});
    set_box(loaded, "Text20", QStringLiteral("120.00"));  // rewritten in place
    set_box(loaded, "Text18", QString());                 // its row deleted
    set_box(loaded, "Text22", QStringLiteral("-0.40"));   // the round-off turns side
    set_box(loaded, "Text24", QStringLiteral("20.00"));   // a new row
    const Registration again = save(shop, loaded);
    ASSERT_TRUE(again.outcome.ok) << again.outcome.message.text.toStdString();
    EXPECT_FALSE(again.outcome.has_message());
    EXPECT_EQ(again.prno, first.prno);
    // The same row id with a new amount proves an update in place, not a delete followed by an
    // insert.
    EXPECT_EQ(row_of(12), row12);
    EXPECT_EQ(shop.value(QStringLiteral("SELECT amount FROM daybok WHERE rec_counter = ?"), {row12})
                  .value<Currency>(),
              money("120"));
    EXPECT_EQ(row_of(10), 0);
    // The first SAVE wrote three rows, so the row added for Text24 comes right after them.
    EXPECT_EQ(row_of(14), row12 + 3);
    // At 0.40 the round-off debited account 8. At -0.40 the supplier is debited and 8 credited, so
    // the two accounts have changed places in the row.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM daybok WHERE vouctype = 'PR' AND "
                                        "recact = ? AND payact = 8"),
                         {shop.supplier}),
              1);
    // Three rows, less the one of Text18, plus the one of Text24, makes three again.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM daybok")), 3);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE purchased <> 0")), 0);

    // A remembered row already gone when it is to be deleted: said, and the rest commits.
    PurchaseBill stale = loaded;
    // The SAVE before this one cleared the lock, so the batches are locked again as a new load
    // would do.
    shop.open()->exec(QStringLiteral("UPDATE inventory SET purchased = -1 WHERE prno = ?"),
                      {first.prno});
    // Text18 is still empty, so SAVE tries to delete this row and finds none. That is reported in
    // a message while the outcome stays ok.
    stale.accounts.remembered[7] = 99999;
    set_box(stale, "Text24", QStringLiteral("25.00"));
    // Without this the box would look new and SAVE would add a second row for account 14 beside
    // the existing one.
    stale.accounts.remembered[4] = row_of(14);
    const Registration r = save(shop, stale);
    ASSERT_TRUE(r.outcome.ok);
    EXPECT_EQ(r.outcome.message.text, QStringLiteral("REQUIRED DATA NOT FOUND."));
    EXPECT_EQ(r.outcome.message.title, QStringLiteral("Quorbel : INCOMPLETE OPERATION."));
    EXPECT_EQ(
        shop.value(QStringLiteral("SELECT amount FROM daybok WHERE recact = 14")).value<Currency>(),
        money("25"));
    EXPECT_TRUE(journal_balances(shop.file()));
    EXPECT_TRUE(stock_agrees(shop.file()));
}

// Real processes are used, so the stations compete for the file through separate connections, as
// separate workstations would.
TEST(PurchaseSave, StationsRegisteringAtOnceNeverShareANumber) {
    RegisterShop shop;
    constexpr int kEach = 8;
    std::vector<std::unique_ptr<QProcess>> stations;
    const QStringList modes{QStringLiteral("purchase"), QStringLiteral("purchase"),
                            QStringLiteral("shared")};
    for (const QString& mode : modes) {
        auto p = std::make_unique<QProcess>();
        // Every helper is started before any is waited for; waiting inside this loop would run
        // them one after another and test nothing.
        p->start(qb::testing::helper_path(QStringLiteral("purchase_registrar")),
                 {mode, shop.file(), QString::number(shop.vitamin), QString::number(shop.supplier),
                  QString::number(kEach)});
        ASSERT_TRUE(p->waitForStarted(5000));
        stations.push_back(std::move(p));
    }
    for (auto& p : stations) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    auto db = shop.open();
    // 24 distinct numbers with a highest of 24 leave no room for a duplicate or a gap: 3 stations
    // with 8 registrations each use exactly 1 to 24.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(DISTINCT vno) FROM daybok")).toInt(),
              3 * kEach);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT max(vno) FROM daybok")).toInt(), 3 * kEach);
    // Every bill's batches carry its voucher's number.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM inventory i WHERE NOT EXISTS "
                                        "(SELECT 1 FROM daybok d WHERE d.vouctype = 'PR' AND "
                                        "d.vno = i.prno)"))
                  .toInt(),
              0);
    EXPECT_TRUE(stock_agrees(*db));
    EXPECT_TRUE(journal_balances(*db));
}
