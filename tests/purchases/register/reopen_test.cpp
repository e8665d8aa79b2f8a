// A registered purchase bill reopened for change: listed while no window holds
// it, loaded under a lock with its journal rows back in the boxes, changed and
// registered again under its number; the lock ends with the registration, the
// window or "Set All Data Modifiable".
#include <gtest/gtest.h>

#include <QProcess>

#include "billing/bill_store.h"
#include "core/dates.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_documents.h"
#include "purchases/stock_grid.h"
#include "register_shop.h"
#include "shell/cleanup.h"

using namespace qb;
using namespace qb::purchases;
using qb::testing::journal_balances;
using qb::testing::RegisterShop;
using qb::testing::stock_agrees;

namespace {

// Answers Yes to every question, for calls that ask before they change a line.
const auto yes = [](const msg::Message&) { return true; };

// A bill of three lines registered with a deduction and a negative round-off.
qint64 register_first(RegisterShop& shop, const QString& bill_no = QStringLiteral("MD'771")) {
    PurchaseBill bill = shop.key_bill(3);
    // The default number contains an apostrophe, so listing and loading the bill also show that
    // the text is not pasted raw into SQL.
    bill.bill_no = bill_no;
    qb::testing::set_box(bill, "Text20", QStringLiteral("2500.00"));
    qb::testing::set_box(bill, "Text12", QStringLiteral("125.00"));
    qb::testing::set_box(bill, "Text19", QStringLiteral("10.00"));
    qb::testing::set_box(bill, "Text22", QStringLiteral("-0.50"));
    bill.accounts.mrp_total_5 = QStringLiteral("3000.00");
    bill.narration = QStringLiteral("FIRST");
    bill.on_mrp = true;
    const Registration r = qb::testing::save(shop, bill);
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns one. A failure is recorded and the caller goes on with the number it
    // gets.
    EXPECT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    return r.prno;
}

// Entry i belongs to posting box i, the same order as the amounts and the remembered rows, so the
// three arrays can be used side by side.
std::array<qint64, kPostingBoxes> default_accounts() {
    std::array<qint64, kPostingBoxes> a{};
    for (size_t i = 0; i < a.size(); ++i) a[i] = posting_boxes()[i].account;
    return a;
}

LoadedBill load(const RegisterShop& shop, qint64 prno,
                const QString& bill_no = QStringLiteral("MD'771")) {
    return load_bill(shop.file(), BillChoice{prno, bill_no}, shop.supplier, default_accounts(),
                     false, 1);
}

// The supplier's bills offered by "Get Pre Bills ( &5 )".
int listed(const RegisterShop& shop) {
    // Asks the same list that the window offers, so a bill whose batches are locked is not
    // counted.
    return static_cast<int>(
        previous_documents(shop.file(), Window::Purchase, true, shop.supplier).items.size());
}

int locked(const RegisterShop& shop) {
    // Counts locked batches in the whole file, not bills: one loaded bill of three lines gives 3.
    return static_cast<int>(
        shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE "
                                  "purchased <> 0")));
}

QString batches_text(const RegisterShop& shop) {
    QString out;
    // The order by counter keeps the text the same from run to run. The supplier is printed as 1
    // or 0, so the golden file does not depend on the supplier's code.
    for (const db::Row& r : shop.open()->query(
             QStringLiteral("SELECT * FROM inventory WHERE op = 0 ORDER BY counter")))
        out += QStringLiteral(
                   "%1 %2 mcode %3 packs %4+%5 units %6 prno %7 sup %8 bill %9 %10 "
                   "srno %11 locked %12 mrp_inv %13\n")
                   .arg(r.integer(QStringLiteral("counter")))
                   .arg(r.text(QStringLiteral("batch")))
                   .arg(r.integer(QStringLiteral("mcode")))
                   .arg(r.real(QStringLiteral("pur_sqty")))
                   .arg(r.real(QStringLiteral("pur_fqty")))
                   .arg(r.real(QStringLiteral("a_sqty")))
                   .arg(r.integer(QStringLiteral("prno")))
                   .arg(r.integer(QStringLiteral("sup_code")) == shop.supplier ? 1 : 0)
                   .arg(r.text(QStringLiteral("pur_bill_no")),
                        format_dmy4(r.date(QStringLiteral("pur_bill_dt"))))
                   .arg(r.integer(QStringLiteral("srno")))
                   .arg(r.yes(QStringLiteral("purchased")) ? 1 : 0)
                   .arg(r.integer(QStringLiteral("mrp_inv")));
    return out;
}

}  // namespace

// Loading reads the bill back and locks it in one step. The first half compares the screen values
// with what was registered, the second half shows what the lock keeps others from doing.
TEST(PurchaseReopen, LoadsTheBillLockedWithItsPostingsInTheBoxes) {
    RegisterShop shop;
    const qint64 prno = register_first(shop);
    // Checked before the load, because the same list must be empty afterwards.
    ASSERT_EQ(listed(shop), 1);
    EXPECT_EQ(previous_documents(shop.file(), Window::Purchase, true, shop.supplier).items[0],
              (Choice{QStringLiteral("MD'771"), prno}));

    const LoadedBill b = load(shop, prno);
    ASSERT_TRUE(b.outcome.ok) << b.outcome.message.text.toStdString();
    ASSERT_EQ(b.rows.size(), 3u);
    EXPECT_EQ(b.rows[0][col::kMedicine], QStringLiteral("VITAMIN C >> 10"));
    // kept as it always showed: quantity times rate, before discount and VAT
    EXPECT_EQ(b.rows[0][col::kAmount], QStringLiteral("1000.00"));
    EXPECT_EQ(b.rows[0][col::kRack], QStringLiteral("R4"));
    EXPECT_EQ(b.rows[0][col::kSalePrice], QStringLiteral("12.60"));
    // The document carries the number, supplier and bill number as loaded, together with the
    // locked batches, which are needed later to register again or to release the lock.
    EXPECT_TRUE(b.doc.modify_mode);
    EXPECT_EQ(b.doc.loaded_prno, prno);
    EXPECT_EQ(b.doc.loaded_sup_code, shop.supplier);
    EXPECT_EQ(b.doc.loaded_bill_no, QStringLiteral("MD'771"));
    EXPECT_EQ(b.doc.locked.size(), 3u);
    EXPECT_TRUE(b.on_mrp);
    // Gives the optional amount of a box by name. The index is not checked, so the name must be
    // one of the posting boxes.
    const auto box = [&](const char* name) {
        return b.amounts[static_cast<size_t>(posting_box_index(QLatin1String(name)))];
    };
    EXPECT_EQ(box("Text20"), QStringLiteral("2500.00"));
    EXPECT_EQ(box("Text19"), QStringLiteral("10.00"));  // the deduction, shown positive
    EXPECT_EQ(box("Text22"), QStringLiteral("-0.50"));  // the round-off credited
    // A box without a journal row comes back empty, not as "0.00", so an unused box can be told
    // from a zero amount.
    EXPECT_FALSE(box("Text21"));
    EXPECT_FALSE(box("Text29"));
    EXPECT_EQ(b.mrp_total_5, QStringLiteral("3000.00"));
    EXPECT_FALSE(b.mrp_total_4);
    EXPECT_EQ(b.narration, QStringLiteral("FIRST"));
    // No dates are set when the bill is registered above, so these come from the shop's keyed
    // bill.
    EXPECT_EQ(b.voucher_dt, QDate(2026, 5, 2));
    EXPECT_EQ(b.due_dt, QDate(2026, 6, 1));

    // Locked: neither listed again nor offered to the bill windows.
    EXPECT_EQ(locked(shop), 3);
    EXPECT_EQ(listed(shop), 0);
    auto db = shop.open();
    EXPECT_TRUE(billing::store::stock_batches(*db, shop.vitamin).empty());
    // Drops this connection before the bill is loaded a second time.
    db.reset();
    // Even the station that holds the bill cannot load it twice; the lock is on the batches and
    // does not ask who set it.
    const LoadedBill again = load(shop, prno);
    EXPECT_EQ(again.outcome.message.text, text::kOpenElsewhere);
    EXPECT_EQ(again.outcome.message.title, QStringLiteral("Quorbel : REGRET"));
}

// Follows the whole path of a change: load, edit the lines in the grid, take the grid into a bill,
// put the loaded boxes back and register. The number must survive all of it.
TEST(PurchaseReopen, ChangedLinesAndBoxesAreRegisteredAgainUnderTheSameNumber) {
    RegisterShop shop;
    const qint64 prno = register_first(shop);
    const LoadedBill b = load(shop, prno);
    ASSERT_TRUE(b.outcome.ok);
    StockGrid grid(Window::Purchase);
    for (const QStringList& row : b.rows) grid.set_row(grid.place_line(), row);
    // A copy, because the loaded bill is const and the list of locked batches grows when a line is
    // added.
    Document doc = b.doc;

    // a line changed, a line added, a line removed
    EntryLine changed = shop.line(shop.syrup);
    changed.batch = QStringLiteral("B2X");
    changed.paid = QStringLiteral("5");
    const ModifyResult m =
        modify_line(shop.file(), Window::Purchase, doc, changed,
                    grid.cell(1, col::kCounter).toLongLong(), grid.row_cells(1), shop.year(), yes);
    ASSERT_TRUE(m.outcome.ok) << m.outcome.message.text.toStdString();
    // The grid is not updated by the call itself. Without this step the bill taken from the grid
    // later would still show the old line.
    grid.set_row(1, m.cells);
    EntryLine added = shop.line(shop.vitamin);
    added.batch = QStringLiteral("B4");
    const AddResult a = qb::testing::add(shop, Window::Purchase, doc, added);
    ASSERT_TRUE(a.outcome.ok);
    grid.set_row(grid.place_line(), a.cells);
    // The added batch has to join the list, since releasing the locks works from it.
    doc.locked.push_back(a.counter);
    // Row 2 is the third loaded line. With one line added and one removed, the bill again has
    // three.
    ASSERT_TRUE(delete_line(shop.file(), grid, 2, true, yes).ok);

    PurchaseBill bill;
    // Must come after the last line change, because the bill gets its rows from the grid as it
    // stands now.
    take_grid(grid, bill);
    bill.supplier = shop.supplier;
    bill.bill_no = b.bill_no;
    bill.bill_date = format_dmy(b.bill_dt);
    bill.voucher_date = format_dmy(*b.voucher_dt);
    bill.due_date = format_dmy(*b.due_dt);
    bill.narration = *b.narration;
    bill.accounts.accounts = default_accounts();
    // A box without an amount becomes a blank string, which SAVE treats as nothing to post.
    for (size_t i = 0; i < b.amounts.size(); ++i)
        bill.accounts.amounts[i] = b.amounts[i].value_or(QString());
    // Ties each box to its existing journal row, so that Text20 is rewritten and the cleared
    // Text22 loses its row.
    bill.accounts.remembered = b.remembered;
    bill.accounts.mrp_total_5 = *b.mrp_total_5;
    qb::testing::set_box(bill, "Text20", QStringLiteral("3000.00"));
    qb::testing::set_box(bill, "Text22", QString());  // its row goes
    qb::testing::set_box(bill, "Text21", QStringLiteral("50.00"));
    bill.modify_mode = true;
    bill.loaded_prno = doc.loaded_prno;
    const Registration r = qb::testing::save(shop, bill);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    EXPECT_EQ(r.prno, prno);
    // Covers the added line as well as the loaded ones.
    EXPECT_EQ(locked(shop), 0);
    EXPECT_EQ(listed(shop), 1);
    qb::testing::expect_golden(QStringLiteral("reopened_bill.txt"),
                               shop.pr_rows_text() + batches_text(shop));
    EXPECT_TRUE(journal_balances(shop.file()));
    EXPECT_TRUE(stock_agrees(shop.file()));
}

TEST(PurchaseReopen, TheLockEndsWithTheWindowOrWithSetAllDataModifiable) {
    RegisterShop shop;
    const qint64 prno = register_first(shop);
    LoadedBill b = load(shop, prno);
    ASSERT_TRUE(b.outcome.ok);
    // Stands for closing the window without saving: the bill can be listed again and nothing else
    // about it is asked for.
    ASSERT_TRUE(release_locks(b.doc.locked, shop.file()).ok);  // the window closed
    EXPECT_EQ(locked(shop), 0);
    EXPECT_EQ(listed(shop), 1);

    b = load(shop, prno);
    ASSERT_TRUE(b.outcome.ok);
    EXPECT_EQ(listed(shop), 0);
    // Ends the lock without being given a list of batches, as is needed when the window that held
    // them is gone.
    ASSERT_TRUE(shell::set_all_data_modifiable(shop.file(), 1).ok);
    EXPECT_EQ(listed(shop), 1);
    auto db = shop.open();
    // Two of the three batches are of this product, and both are offered to the bill windows
    // again.
    EXPECT_EQ(billing::store::stock_batches(*db, shop.vitamin).size(), 2u);
}

TEST(PurchaseReopen, RefusesALoadThatWouldMixOrFindNothing) {
    RegisterShop shop;
    const qint64 prno = register_first(shop);
    // Returns only the outcome, so that each refusal can be checked by varying the choice, the
    // supplier or the lines already on screen.
    const auto load_with = [&](std::optional<BillChoice> c, qint64 supplier, bool lines) {
        return load_bill(shop.file(), c, supplier, default_accounts(), lines, 1).outcome;
    };
    const BillChoice bill{prno, QStringLiteral("MD'771")};
    EXPECT_EQ(load_with(std::nullopt, shop.supplier, false).focus, Field::BillNo);
    EXPECT_EQ(load_with(bill, shop.supplier, true).message.text, text::kLinesOnScreen);
    // The bill exists, but not for this supplier code, so the number alone is not enough to open
    // it.
    const purchases::Outcome other = load_with(bill, shop.supplier + 1, false);
    EXPECT_EQ(other.message.text, text::kCannotAccess);
    EXPECT_EQ(other.message.title, QStringLiteral("Quorbel : MISSING DATA"));
    // None of the refused loads may leave a lock behind, or the bill would vanish from the list.
    EXPECT_EQ(locked(shop), 0);
    // without the modify right, or a supplier, nothing is listed
    EXPECT_EQ(previous_documents(shop.file(), Window::Purchase, false, shop.supplier).outcome.focus,
              Field::BillNo);
    EXPECT_EQ(
        previous_documents(shop.file(), Window::Purchase, true, std::nullopt).outcome.message.text,
        text::kInvalidSelection);
}

// The lock is stored in the file, so it outlives the process that set it and holds against every
// other station.
TEST(PurchaseReopen, ASecondStationCannotLoadABillAlreadyOpenForChange) {
    RegisterShop shop;
    const qint64 prno = register_first(shop);
    const auto station = [&] {
        QProcess p;
        p.start(qb::testing::helper_path(QStringLiteral("purchase_registrar")),
                {QStringLiteral("load"), shop.file(), QString::number(prno),
                 QString::number(shop.supplier), QStringLiteral("MD'771")});
        EXPECT_TRUE(p.waitForFinished(60000));
        // The test expects 0 when the helper has loaded the bill and 3 when it is already open
        // elsewhere.
        return p.exitCode();
    };
    EXPECT_EQ(station(), 0);
    // The first station has already exited, yet the bill stays closed to this process.
    EXPECT_EQ(load(shop, prno).outcome.message.text, text::kOpenElsewhere);
    EXPECT_EQ(station(), 3);
    // The refused attempts have neither added locks nor released those of the first station.
    EXPECT_EQ(locked(shop), 3);
}
