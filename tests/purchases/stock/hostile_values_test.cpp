// Numbers the books cannot hold, typed into the boxes of a stock-input line:
// ADD and MODIFY refuse them with "INVALID DATA" on the box and write nothing,
// and the largest line that fits is written whole.
#include <gtest/gtest.h>

#include "entry_shop.h"
#include "purchases/purchases_text.h"

using namespace qb;
using namespace qb::purchases;
using qb::testing::EntryShop;

namespace {

// One bad value and the box it goes into. The pointer to member lets one loop fill whichever box a
// case names, and focus is the field the refusal must point at.
struct Hostile {
    QString EntryLine::*box;
    const char* typed;
    Field focus;
};

// Per kind of box: money, quantity, percentage.
const Hostile kHostile[] = {
    {&EntryLine::rate, "12345678901234567890", Field::Rate},
    {&EntryLine::rate, "-5", Field::Rate},
    {&EntryLine::mrp, "12345678901234567890", Field::Mrp},
    {&EntryLine::mrp, "-150", Field::Mrp},
    {&EntryLine::unit_price, "12345678901234567890", Field::UnitPrice},
    {&EntryLine::unit_price, "1000000000000", Field::UnitPrice},
    {&EntryLine::paid, "12345678901234567890", Field::PaidQty},
    {&EntryLine::paid, "1000000000", Field::PaidQty},
    {&EntryLine::free, "12345678901234567890", Field::FreeQty},
    {&EntryLine::vat, "-5", Field::Vat},
    {&EntryLine::vat, "12345678901234567890", Field::Vat},
    {&EntryLine::discount, "100.01", Field::Discount},
    {&EntryLine::discount, "-1", Field::Discount},
};

}  // namespace

// Four windows times 13 values give 52 refusals, each tried with ADD and MODIFY on one shared
// shop, so the single count at the end covers them all.
TEST(HostileValues, AreRefusedOnTheirBoxInEveryWindowAndWriteNothing) {
    EntryShop shop;
    const Ask yes = [](const msg::Message&) { return true; };
    const auto no_np = [](const std::vector<NpBatch>&) { return qint64{0}; };
    for (Window w :
         {Window::Purchase, Window::DeliveryNote, Window::OpeningStock, Window::CreditNote}) {
        for (const Hostile& h : kHostile) {
            // Each pass starts from a line that passes, so the value under test is the only reason
            // for a refusal.
            EntryLine l = shop.line(shop.vitamin);
            l.*h.box = QString::fromLatin1(h.typed);
            SCOPED_TRACE(config(w).name.toStdString() + " " + h.typed);
            const AddResult r =
                press_add(shop.file(), w, Document{}, l, shop.settings(), yes, no_np);
            EXPECT_FALSE(r.outcome.ok);
            EXPECT_EQ(r.outcome.message.text, text::kInvalidData);
            EXPECT_EQ(r.outcome.focus, h.focus);
            // MODIFY of a written line refuses the same value before the lock.
            const ModifyResult m =
                modify_line(shop.file(), w, Document{}, l, 1, QStringList(), shop.settings(), yes);
            // Key 1 names no batch in this empty shop, so a refusal that points at the box shows
            // that the values are checked before the batch is looked up.
            EXPECT_FALSE(m.outcome.ok);
            EXPECT_EQ(m.outcome.focus, h.focus);
        }
    }
    EXPECT_EQ(shop.count_batches(), 0);
}

TEST(HostileValues, ALineWorthTheAmountLimitIsRefusedAndOneBelowItIsWritten) {
    EntryShop shop;
    const Ask yes = [](const msg::Message&) { return true; };
    const auto no_np = [](const std::vector<NpBatch>&) { return qint64{0}; };
    struct Case {
        int tax_mode;
        const char* rate;
        const char* vat;
        const char* paid;
        bool written;
    };
    // The limit shows in the products: 1000 packs at 1000000000 come to 1000000000000 before
    // discount and VAT and are refused, while 900000000 gives 900000000000 and is written. In tax
    // mode 3 the same 1000 packs at 999999999 come to 999999999000, just 1000 short, and pass.
    const Case table[] = {
        {1, "1000000000000", "5", "1000", false},  // the rate itself
        {1, "1000000000", "5", "1000", false},     // 1000 packs with VAT
        {1, "900000000", "5", "1000", true},
        {3, "100", "1000000000", "1000", false},  // tax mode 3: the VAT box holds the rate
        {3, "100", "999999999", "1000", true},
    };
    for (const Case& c : table) {
        EntryLine l = shop.line(shop.vitamin);
        l.rate = QString::fromLatin1(c.rate);
        l.vat = QString::fromLatin1(c.vat);
        l.paid = QString::fromLatin1(c.paid);
        // No free packs and a small MRP leave the rate, the VAT box and the paid packs to decide
        // the outcome.
        l.free = QStringLiteral("0");
        l.mrp = QStringLiteral("1");
        const AddResult r = press_add(shop.file(), Window::Purchase, Document{}, l,
                                      shop.settings(c.tax_mode), yes, no_np);
        EXPECT_EQ(r.outcome.ok, c.written) << c.rate << " " << c.vat;
        if (!c.written) {
            EXPECT_EQ(r.outcome.message.text, text::kInvalidData);
        }
    }
    // Two of the five cases are written; the refused three must leave no batch behind in the
    // shared shop.
    EXPECT_EQ(shop.count_batches(), 2);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
    EXPECT_TRUE(qb::testing::journal_balances(shop.file()));
}
