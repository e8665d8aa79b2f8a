// Del in the line grid, and the grid model's rules.
#include <gtest/gtest.h>

#include "entry_shop.h"
#include "purchases/purchases_text.h"

using namespace qb;
using namespace qb::purchases;
using qb::testing::add;
using qb::testing::EntryShop;

namespace {

// Plays the user at the message boxes: the callback from ask() keeps each message in shown and
// replies with answer. It holds a pointer to this object, so the object must outlive the callback;
// shown grows across calls and is not cleared.
struct Asked {
    std::vector<msg::Message> shown;
    bool answer = true;
    Ask ask() {
        return [this](const msg::Message& m) {
            shown.push_back(m);
            return answer;
        };
    }
};

}  // namespace

TEST(StockGridModel, KeepsOneRowAndTotalsTheAmounts) {
    StockGrid g(Window::Purchase);
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.columnCount(), 24);
    EXPECT_EQ(g.line_count(), 0);
    EXPECT_EQ(g.place_line(), 0);
    g.set_cell(0, col::kMedicine, QStringLiteral("A"));
    g.set_cell(0, col::kAmount, QStringLiteral("954.00"));
    // Row 0 is filled now, so the next line goes to row 1; before, the blank first row was itself
    // the place.
    EXPECT_EQ(g.place_line(), 1);
    g.set_cell(1, col::kMedicine, QStringLiteral("B"));
    g.set_cell(1, col::kAmount, QStringLiteral("0.35"));
    EXPECT_EQ(g.total_text(), QStringLiteral("954.35"));
    // Removing row 0 moves B up into its place, which is why the second removal names row 0 again.
    // That one takes the last line away but leaves a blank row.
    g.remove_line(0);
    EXPECT_EQ(g.line_count(), 1);
    g.remove_line(0);
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.line_count(), 0);
    EXPECT_EQ(g.total_text(), QStringLiteral("0.00"));
    EXPECT_EQ(StockGrid(Window::OpeningStock).columnCount(), 20);
    EXPECT_EQ(grid_headings(Window::DeliveryNote).value(16), QStringLiteral("INPUT DT"));
    EXPECT_EQ(grid_widths(Window::Purchase)[13], 0);
}

TEST(GridDel, RemovesAnUnsavedLineAfterYesAndRefusesOnceAUnitIsBilled) {
    EntryShop shop;
    const AddResult r = add(shop, Window::Purchase, Document{}, shop.line(shop.vitamin));
    StockGrid g(Window::Purchase);
    g.set_row(g.place_line(), r.cells);

    Asked no;
    no.answer = false;
    EXPECT_FALSE(delete_line(shop.file(), g, 0, false, no.ask()).ok);
    ASSERT_EQ(no.shown.size(), 1u);
    EXPECT_EQ(no.shown[0].text, text::kDeleteQuestion);
    EXPECT_EQ(no.shown[0].default_answer, msg::Answer::No);
    EXPECT_TRUE(shop.batch(r.counter));

    // One unit out of 120 is enough to block the delete, even though the answer is Yes.
    const qint64 line = shop.sell(r.counter, 1);
    Asked yes;
    const purchases::Outcome billed = delete_line(shop.file(), g, 0, false, yes.ask());
    EXPECT_FALSE(billed.ok);
    EXPECT_EQ(billed.message.text, text::kUnitsBilled);
    EXPECT_TRUE(shop.batch(r.counter));
    EXPECT_EQ(g.line_count(), 1);

    // With the unit back in stock and its bill line gone, the same row can be deleted, so an
    // earlier sale does not bar it for good.
    shop.give_back(line);
    EXPECT_TRUE(delete_line(shop.file(), g, 0, false, yes.ask()).ok);
    EXPECT_FALSE(shop.batch(r.counter));
    EXPECT_EQ(g.line_count(), 0);
    EXPECT_EQ(g.total_text(), QStringLiteral("0.00"));

    // A batch already gone says so and leaves the row.
    g.set_row(0, r.cells);
    const purchases::Outcome gone = delete_line(shop.file(), g, 0, false, yes.ask());
    EXPECT_EQ(gone.message.text, text::kBatchGone);
    EXPECT_EQ(gone.message.title, QStringLiteral(" Quorbel : DATA NOT TRACED"));
    EXPECT_EQ(g.line_count(), 1);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

TEST(GridDel, KeepsTheLastLineOfALoadedDocumentAndOnlyUnlocksOnTheConversion) {
    EntryShop shop;
    Document loaded;
    loaded.modify_mode = true;
    loaded.loaded_prno = 5;
    const AddResult a = add(shop, Window::Purchase, loaded, shop.line(shop.vitamin));
    const AddResult b = add(shop, Window::Purchase, loaded, shop.line(shop.syrup));
    StockGrid g(Window::Purchase);
    g.set_row(g.place_line(), a.cells);
    Asked yes;
    // With the flag true the only line has to stay, and it is refused before a question is put,
    // hence the empty list. In the test above the flag is false and the only line goes.
    const purchases::Outcome last = delete_line(shop.file(), g, 0, true, yes.ask());
    EXPECT_EQ(last.message.text, text::kLastRowDuringModify);
    EXPECT_TRUE(yes.shown.empty());
    // A second line lifts the refusal: row 1 can go while row 0 remains.
    g.set_row(g.place_line(), b.cells);
    EXPECT_TRUE(delete_line(shop.file(), g, 1, true, yes.ask()).ok);
    EXPECT_FALSE(shop.batch(b.counter));

    // Conversion: the delivery-note batch stays, unlocked and still a note's batch.
    const AddResult note = add(shop, Window::DeliveryNote, loaded, shop.line(shop.syrup));
    StockGrid conv(Window::Conversion);
    conv.set_row(conv.place_line(), note.cells);
    Asked remove;
    EXPECT_TRUE(delete_line(shop.file(), conv, 0, false, remove.ask()).ok);
    // The conversion grid puts a different question, since Yes here takes the line off the grid
    // and leaves the batch in the file.
    EXPECT_EQ(remove.shown.at(0).text, text::kRemoveQuestion);
    const auto kept = shop.batch(note.counter);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->yes(QStringLiteral("purchased")));
    EXPECT_EQ(kept->integer(QStringLiteral("op")), 4);
    EXPECT_EQ(conv.line_count(), 0);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}
