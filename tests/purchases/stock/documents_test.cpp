// What the stock-input windows bring back: a product's opening stock reloaded
// under a lock, the N.P. batches, and an unsaved entry taken over by its own user.
#include <gtest/gtest.h>

#include "entry_shop.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_documents.h"

using namespace qb;
using namespace qb::purchases;
using qb::testing::add;
using qb::testing::EntryShop;
using qb::testing::stock_agrees;

namespace {

// An unsaved entry of one line keyed by `user` in window `w`; its serial.
qint64 keyed_by(EntryShop& shop, Window w, qint64 user, const EntryLine& l) {
    // The user comes with the Settings and not with the Document, so changing this copy is enough
    // to key an entry as somebody else.
    Settings s = shop.settings();
    s.user_id = user;
    // An empty Document means that each call opens a new entry with its own serial. The choice
    // callback returns 0, so the line becomes a batch of its own.
    const AddResult r = press_add(
        shop.file(), w, Document{}, l, s, [](const msg::Message&) { return true; },
        [](const std::vector<NpBatch>&) { return qint64{0}; });
    EXPECT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    return r.entry_srno;
}

// Tries to take over the entry whose serial was typed, as the given user. Nothing is asserted
// here, because many callers expect a refusal and look at its message.
TakenOver take(const EntryShop& shop, Window w, qint64 user, const QString& typed, int tax_mode = 1,
               const Document& doc = {}) {
    Settings s = shop.settings(tax_mode);
    s.user_id = user;
    return take_over(shop.file(), w, typed, doc, false, s);
}

}  // namespace

// Loading marks each batch as locked through its purchased column, and a locked batch isn't loaded
// again until release_locks is called with the counters from the load.
TEST(OpeningStockModify, LoadsEveryUnlockedBatchOfTheProductAndLocksThem) {
    EntryShop shop;
    // Two register numbers with the same product: the load goes by product, so both must come back
    // together.
    for (qint64 prno : {4, 9}) {
        qb::testing::BatchRow row;
        row.product = shop.vitamin;
        row.op = 1;
        row.packing = QStringLiteral("1");
        row.paid = 20;
        row.pur_rate = Currency::from_units(100);
        row.discount = QStringLiteral("10");
        row.purchase_vat = 5;
        row.register_no = prno;
        shop.add_batch(row);
    }
    // Without the flag the call stops at the product field. It locks nothing either, as the next
    // call still finds both batches.
    EXPECT_EQ(load_opening_stock(shop.file(), false, shop.vitamin, 0).outcome.focus,
              Field::Product);
    const LoadedLines l = load_opening_stock(shop.file(), true, shop.vitamin, 0);
    ASSERT_TRUE(l.outcome.ok) << l.outcome.message.text.toStdString();
    ASSERT_EQ(l.rows.size(), 2u);
    EXPECT_EQ(l.rows[0][col::kMedicine], QStringLiteral("VITAMIN C >> 1"));
    EXPECT_EQ(l.rows[0][col::kAmount], QStringLiteral("1890.00"));  // 20 at 90 with 5 % VAT
    EXPECT_EQ(l.rows[0].size(), 20);
    // Both rows were unlocked when added, so the non-zero values come from the load itself.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE purchased <> 0")), 2);
    // The lock holds against the same caller too: a second load finds nothing left and says so,
    // not returning the rows twice.
    const LoadedLines again = load_opening_stock(shop.file(), true, shop.vitamin, 0);
    EXPECT_EQ(again.outcome.message.text, text::kNoOpeningStock);
    EXPECT_EQ(again.outcome.message.title, QStringLiteral("Quorbel : DATA NOT FOUND"));
    ASSERT_TRUE(release_locks(l.counters, shop.file()).ok);
    EXPECT_EQ(load_opening_stock(shop.file(), true, shop.vitamin, 0).rows.size(), 2u);
}

// Covers the empty list with its message first, then the text and order of the rows.
TEST(NpBatchView, ListsEveryNpBatchByProductCodeWithItsUnitsSold) {
    EntryShop shop;
    EXPECT_EQ(np_view(shop.file()).outcome.message.text, text::kNoNpProducts);
    EXPECT_EQ(np_view(shop.file()).outcome.message.title, QStringLiteral("Quorbel SEARCH ENGINE."));
    const qint64 aspirin = shop.add_product(QStringLiteral("Aspirin"), QStringLiteral("10s"));
    shop.np_batch(aspirin, 4);
    shop.np_batch(shop.syrup, 2);
    shop.np_batch(shop.syrup, 3);
    const NpView v = np_view(shop.file());
    ASSERT_TRUE(v.outcome.ok);
    // Name and packing are joined without a space and in capitals. The order follows the product
    // code, so ASPIRIN, added after the syrup, comes last despite its name. The two syrup batches
    // stay separate rows of 2 and 3 and aren't summed to 5.
    const std::vector<QStringList> expected{{QStringLiteral("COUGH SYRUP1"), QStringLiteral("2")},
                                            {QStringLiteral("COUGH SYRUP1"), QStringLiteral("3")},
                                            {QStringLiteral("ASPIRIN10S"), QStringLiteral("4")}};
    EXPECT_EQ(v.rows, expected);
}

// Three entries that differ in user or window. An entry is offered when both match, and the same
// rule has to hold when a serial is typed and not picked from the list.
TEST(UnsavedEntries, OnlyTheUsersOwnEntriesOfTheWindowsKindAreListedAndTaken) {
    EntryShop shop;
    const qint64 mine = keyed_by(shop, Window::Purchase, 3, shop.line(shop.vitamin));
    const qint64 theirs = keyed_by(shop, Window::Purchase, 5, shop.line(shop.syrup));
    const qint64 note = keyed_by(shop, Window::DeliveryNote, 3, shop.line(shop.syrup));
    EXPECT_EQ(unsaved_entries(shop.file(), Window::Purchase, 3, {}).serials,
              QStringList{QString::number(mine)});
    EXPECT_EQ(unsaved_entries(shop.file(), Window::OpeningStock, 3, {}).outcome.message.text,
              text::kNoUnsavedStock);

    // another user's entry and another kind's, even typed in, are never taken
    for (qint64 serial : {theirs, note}) {
        // Both serials exist, yet the answer is the one for data not traced, so the user isn't
        // told whose or what kind of entry it is.
        const TakenOver t = take(shop, Window::Purchase, 3, QString::number(serial));
        EXPECT_EQ(t.outcome.message.text, text::kRequiredDataRetry);
        EXPECT_EQ(t.outcome.message.title, QStringLiteral(" Quorbel : DATA NOT TRACED"));
    }
    // The typed text must be a serial as a whole; one that merely begins with a number finds
    // nothing.
    EXPECT_EQ(take(shop, Window::Purchase, 3, QStringLiteral("1 OR 1=1")).outcome.message.text,
              text::kRequiredDataRetry);
    // nullopt stands for nothing selected, which has its own message and differs from a serial
    // that leads nowhere.
    const TakenOver none =
        take_over(shop.file(), Window::DeliveryNote, std::nullopt, {}, false, shop.settings());
    EXPECT_EQ(none.outcome.message.text, text::kSelectDeliveryId);
    EXPECT_EQ(none.outcome.message.title, QStringLiteral(" Quorbel : INVALID SELECTION"));
    // The entry is the user's own and would be taken otherwise; the document already loaded for
    // change is what stands in the way.
    Document loaded;
    loaded.modify_mode = true;
    EXPECT_FALSE(take(shop, Window::Purchase, 3, QString::number(mine), 1, loaded).outcome.ok);
    // Two batches, the purchase and the note: none of the refused attempts moved the entry of user
    // 5 over to user 3.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE usercode = 3")), 2);
}

// Takes the same entry over several times, adds a line to it, and checks that the serial holds its
// lines together whoever keyed them.
TEST(UnsavedEntries, ATakenOverEntryCarriesTheUserAndTheNextAddJoinsIt) {
    EntryShop shop;
    EntryLine l = shop.line(shop.vitamin);
    l.paid = QStringLiteral("2");
    l.free = QStringLiteral("1");
    const qint64 serial = keyed_by(shop, Window::Purchase, 5, l);
    // Has no WHERE, so it must run while the entry is the only one in the shop; the entry of user
    // 6 is made afterwards and keeps its user.
    shop.open()->exec(QStringLiteral("UPDATE inventory SET usercode = 3"));
    keyed_by(shop, Window::Purchase, 6, shop.line(shop.syrup));  // another entry

    // the amount at the net rate: 2 packs at 90 with 5 % VAT, and the VAT of
    // the free pack in the VAT modes
    struct Case {
        int tax_mode;
        const char* amount;
    };
    // 2 x 90 = 180, with 5 % VAT 189.00. In modes 1 and 2 the free pack adds 5 % of 90 = 4.50,
    // giving 193.50. Taking the entry over again in each round is allowed, as it already belongs
    // to user 3.
    for (const Case& c : {Case{0, "189.00"}, Case{1, "193.50"}, Case{2, "193.50"}}) {
        const TakenOver t = take(shop, Window::Purchase, 3, QString::number(serial), c.tax_mode);
        ASSERT_TRUE(t.outcome.ok) << t.outcome.message.text.toStdString();
        // One row: the entry of user 6 has another serial and must not be mixed in.
        ASSERT_EQ(t.rows.size(), 1u);
        EXPECT_EQ(t.rows[0][col::kAmount], QLatin1String(c.amount));
        EXPECT_EQ(t.srno, serial);
        EXPECT_EQ(t.outcome.focus, Field::Supplier);
    }
    // the next ADD joins the entry; a later take-over gives every line the taker's id
    Document doc;
    doc.entry_srno = serial;
    const AddResult next = add(shop, Window::Purchase, doc, shop.line(shop.syrup));
    ASSERT_TRUE(next.outcome.ok);
    EXPECT_EQ(next.entry_srno, serial);
    // Leaves the entry with lines of two users, 3 and 8. The take-over must still succeed and set
    // both lines to user 3, hence the count of 2.
    shop.open()->exec(QStringLiteral("UPDATE inventory SET usercode = 8 WHERE counter = ?"),
                      {next.counter});
    ASSERT_TRUE(take(shop, Window::Purchase, 3, QString::number(serial)).outcome.ok);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE srno = ? AND "
                                        "usercode = 3"),
                         {serial}),
              2);
    EXPECT_TRUE(stock_agrees(shop.file()));
}

// Notes 5, 8 and 9 are of one supplier, dated by their number, and 9 is locked, so neither window
// may list it. DeliveryNote shows the latest first; Conversion shows the earliest first, below a
// heading entry with code 0.
TEST(PreviousDocuments, NotesAreListedInEachWindowsTextAndOrderWhileUnlocked) {
    EntryShop shop;
    const qint64 supplier = shop.add_supplier(QStringLiteral("MEDI"));
    for (qint64 prno : {5, 8, 9}) {
        qb::testing::BatchRow row;
        row.product = shop.vitamin;
        row.paid = 1;
        row.op = 4;
        row.supplier = supplier;
        row.register_no = prno;
        const qint64 counter = shop.add_batch(row);
        // Sets the note number, the date and the lock directly on the stored row; -1 in purchased
        // is the locked state.
        shop.open()->exec(QStringLiteral("UPDATE inventory SET del_note_no = ?, pur_bill_dt = ?, "
                                         "purchased = ? WHERE counter = ?"),
                          {QStringLiteral("DN%1").arg(prno), QDate(2026, 5, int(prno)),
                           prno == 9 ? -1 : 0, counter});
    }
    // Puts each entry into one text with its code, the register number, so that a single
    // comparison covers wording, order and code.
    const auto texts = [&](Window w) {
        QStringList out;
        for (const Choice& c : previous_documents(shop.file(), w, true, supplier).items)
            out << QStringLiteral("%1=%2").arg(c.text).arg(c.code);
        return out;
    };
    EXPECT_EQ(texts(Window::DeliveryNote),
              (QStringList{QStringLiteral("DN8: 08/05/26=8"), QStringLiteral("DN5: 05/05/26=5")}));
    EXPECT_EQ(texts(Window::Conversion),
              (QStringList{QStringLiteral("LIST OF D N=0"), QStringLiteral("DN5: 05/05/26=5"),
                           QStringLiteral("DN8: 08/05/26=8")}));
    // none of the kind: the list is disabled and the focus goes to the number box
    const DocumentList none = previous_documents(shop.file(), Window::Purchase, true, supplier);
    EXPECT_TRUE(none.outcome.ok);
    EXPECT_TRUE(none.items.empty());
    EXPECT_EQ(none.outcome.focus, Field::BillNo);
}
