// ADD's checks, one table per window: the message, its title, the focus, the
// questions asked, and nothing written when a check fails.
#include <gtest/gtest.h>

#include <functional>

#include "entry_shop.h"
#include "purchases/purchases_text.h"

using namespace qb;
using namespace qb::purchases;
using qb::testing::EntryShop;

namespace {

// One way to spoil a good line and what ADD must answer. Since a single thing is changed each
// time, the message and focus can be put down to that one check.
struct CheckCase {
    // Becomes the last part of the test's name, where GoogleTest accepts letters, digits and
    // underscores and wants no duplicates.
    const char* name;
    Window window;
    // Works on a line that would pass as it stands, and is run before press_add sees it.
    std::function<void(EntryLine&)> change;
    QString message;  // empty: refused without a box (a question answered No)
    QString title;
    Field focus;
    // Does two jobs: it feeds the replies, and its length is the number of questions that must
    // have been asked. An empty list therefore means the refusal comes without a question.
    std::vector<bool> answers;  // the questions' answers in order
};

// The expected title of a message that sets none of its own.
QString untitled() { return {}; }

// Builds the table for the three windows. A tax type of -1 means that nothing is chosen in that
// list.
std::vector<CheckCase> cases() {
    const QString invalid = text::kInvalidData;
    const auto p = Window::Purchase;
    const auto d = Window::DeliveryNote;
    const auto o = Window::OpeningStock;
    // Blank and zero are told apart from a missing partner: with both rate and VAT at nought the
    // user is asked, but a VAT without a rate is refused outright. An M.R.P. of 0.00 is refused
    // though its text isn't empty, and 31/02/26 because no such day exists. DeliveryNote has its
    // own date message, with two titles that differ by the final full stop, whereas OpeningStock
    // answers a blank date with the general message.
    return {
        {"PurchaseNoProduct",
         p,
         [](EntryLine& l) { l.product = 0; },
         invalid,
         untitled(),
         Field::Product,
         {}},
        {"PurchaseNoBatch",
         p,
         [](EntryLine& l) { l.batch = QStringLiteral("  "); },
         invalid,
         untitled(),
         Field::Batch,
         {}},
        {"PurchaseBadExpiry",
         p,
         [](EntryLine& l) { l.expiry = QStringLiteral("__/____"); },
         invalid,
         untitled(),
         Field::Expiry,
         {}},
        {"PurchaseHalfTypedExpiryYear",
         p,
         [](EntryLine& l) { l.expiry = QStringLiteral("06/20"); },
         invalid,
         untitled(),
         Field::Expiry,
         {}},
        {"PurchaseNoQuantity",
         p,
         [](EntryLine& l) { l.paid = l.free = QString(); },
         invalid,
         untitled(),
         Field::PaidQty,
         {}},
        {"PurchaseNegativePaid",
         p,
         [](EntryLine& l) { l.paid = QStringLiteral("-5"); },
         invalid,
         untitled(),
         Field::PaidQty,
         {}},
        {"PurchaseNegativeFree",
         p,
         [](EntryLine& l) { l.free = QStringLiteral("-1"); },
         invalid,
         untitled(),
         Field::FreeQty,
         {}},
        {"PurchaseNoPriceAnsweredNo",
         p,
         [](EntryLine& l) { l.rate = l.vat = QStringLiteral("0"); },
         QString(),
         QString(),
         Field::Rate,
         {false}},
        {"PurchaseVatWithoutRate",
         p,
         [](EntryLine& l) { l.rate = QString(); },
         invalid,
         untitled(),
         Field::Rate,
         {}},
        {"PurchaseNoMrp",
         p,
         [](EntryLine& l) { l.mrp = QStringLiteral("0.00"); },
         invalid,
         untitled(),
         Field::Mrp,
         {}},
        {"PurchaseNoUnitRate",
         p,
         [](EntryLine& l) { l.unit_price = QString(); },
         invalid,
         untitled(),
         Field::UnitPrice,
         {}},
        {"PurchaseBadInputDate",
         p,
         [](EntryLine& l) { l.input_date = QStringLiteral("31/02/26"); },
         invalid,
         untitled(),
         Field::InputDate,
         {}},
        {"PurchaseVatAbove20AnsweredNo",
         p,
         [](EntryLine& l) { l.vat = QStringLiteral("21"); },
         QString(),
         QString(),
         Field::Vat,
         {false}},
        {"PurchaseNoTaxType1",
         p,
         [](EntryLine& l) { l.tax_type1 = -1; },
         invalid,
         untitled(),
         Field::TaxType1,
         {}},
        {"PurchaseNoTaxType2",
         p,
         [](EntryLine& l) { l.tax_type2 = -1; },
         invalid,
         untitled(),
         Field::TaxType2,
         {}},
        {"PurchaseNoTaxType3",
         p,
         [](EntryLine& l) { l.tax_type3 = -1; },
         invalid,
         untitled(),
         Field::TaxType3,
         {}},
        {"DeliveryNoteDateNotADate",
         d,
         [](EntryLine& l) { l.input_date = QStringLiteral("__/__/__"); },
         text::kInvalidDate,
         QStringLiteral("Quorbel : INVALID DATA"),
         Field::InputDate,
         {}},
        {"DeliveryNoteDayAfterTheYear",
         d,
         [](EntryLine& l) { l.input_date = QStringLiteral("01/04/27"); },
         text::kInvalidDate,
         QStringLiteral("Quorbel : INVALID DATA."),
         Field::InputDate,
         {}},
        {"DeliveryNoteNoUnitRate",
         d,
         [](EntryLine& l) { l.unit_price = QString(); },
         invalid,
         untitled(),
         Field::UnitPrice,
         {}},
        {"DeliveryNoteNoTaxType3",
         d,
         [](EntryLine& l) { l.tax_type3 = -1; },
         invalid,
         untitled(),
         Field::TaxType3,
         {}},
        {"OpeningStockNoPriceAnsweredNo",
         o,
         [](EntryLine& l) { l.rate = l.vat = QString(); },
         QString(),
         QString(),
         Field::Rate,
         {false}},
        {"OpeningStockVatWithoutRate",
         o,
         [](EntryLine& l) { l.rate = QStringLiteral("0"); },
         invalid,
         untitled(),
         Field::Rate,
         {}},
        {"OpeningStockNoTaxType1",
         o,
         [](EntryLine& l) { l.tax_type1 = -1; },
         invalid,
         untitled(),
         Field::TaxType1,
         {}},
        {"OpeningStockNoDate",
         o,
         [](EntryLine& l) { l.input_date = QStringLiteral("__/__/__"); },
         invalid,
         untitled(),
         Field::InputDate,
         {}},
    };
}

// Carries the parameter and nothing else; each run makes its own EntryShop in the test body, so no
// case sees another's data.
class AddChecks : public ::testing::TestWithParam<CheckCase> {};

}  // namespace

// Runs one row through press_add, the same entry point as a real ADD, so it proves both the
// refusal and that the refusal comes before the writes.
TEST_P(AddChecks, RefuseWithTheirMessageAndFocusAndWriteNothing) {
    const CheckCase& c = GetParam();
    EntryShop shop;
    EntryLine l = shop.line(shop.vitamin);
    c.change(l);
    std::vector<msg::Message> asked;
    size_t next = 0;
    // Notes each question and replies from the list in order. Once the list is used up it says
    // Yes, so an unexpected question doesn't end the run but shows up in the count of questions
    // below.
    const Ask ask = [&](const msg::Message& m) {
        asked.push_back(m);
        return next < c.answers.size() ? c.answers[next++] : true;
    };
    bool np_offered = false;
    // The second callback stands for the choice of an N.P. batch. It records that it was called
    // and returns 0, which picks none; a line that fails its checks must never get that far.
    const AddResult r = press_add(shop.file(), c.window, Document{}, l, shop.settings(), ask,
                                  [&](const std::vector<NpBatch>&) {
                                      np_offered = true;
                                      return qint64{0};
                                  });
    EXPECT_FALSE(r.outcome.ok);
    // When a question is answered No there is no further box, so both text and title are expected
    // empty, yet the focus still moves to the field in doubt.
    EXPECT_EQ(r.outcome.message.text, c.message);
    EXPECT_EQ(r.outcome.message.title, c.title);
    EXPECT_EQ(r.outcome.focus, c.focus);
    // Guards both ways: a check that should ask must have asked, and a plain refusal must not have
    // asked anything first.
    EXPECT_EQ(asked.size(), c.answers.size());
    EXPECT_FALSE(np_offered);
    EXPECT_EQ(shop.count_batches(), 0);
    // No serial is handed out for a refused line, so the document is still without one.
    EXPECT_EQ(r.entry_srno, 0);
    // ext2 holds the product's rack, which a successful ADD overwrites with the line's rack. It
    // must still be the dash the shop starts with, as the product row is written along with the
    // batch.
    EXPECT_EQ(
        shop.value(QStringLiteral("SELECT ext2 FROM medicines WHERE mcode = ?"), {shop.vitamin})
            .toString(),
        QStringLiteral("-"));
}

// Gives each row a test of its own, for example
// PerWindow/AddChecks.RefuseWithTheirMessageAndFocusAndWriteNothing/PurchaseNoProduct, so that one
// failing check is reported by name and can be run alone.
INSTANTIATE_TEST_SUITE_P(PerWindow, AddChecks, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<CheckCase>& p) {
                             return std::string(p.param.name);
                         });

// The other half of the question rows above: here the answer is Yes and the line must pass. It
// calls check_line, which is given no file, so one shop serves all the rows.
TEST(AddQuestions, AreAskedOnlyWhereTheWindowAsksThemAndYesGoesOn) {
    EntryShop shop;
    // The rate and VAT to put on a good line, and the exact questions expected in order; an empty
    // list means silence.
    struct Case {
        Window w;
        QString rate, vat;
        std::vector<QString> questions;
    };
    // The VAT limit lies above 20: exactly 20 goes through unasked and 21 is queried. A rate of 25
    // with no VAT needs no question either. DeliveryNote accepts a line without a price silently,
    // where Purchase and OpeningStock ask.
    const std::vector<Case> table{
        {Window::Purchase, QStringLiteral("0"), QStringLiteral("0"), {text::kPriceQuestion}},
        {Window::Purchase, QStringLiteral("25"), QStringLiteral("0"), {}},
        {Window::Purchase, QStringLiteral("25"), QStringLiteral("20"), {}},
        {Window::Purchase, QStringLiteral("25"), QStringLiteral("21"), {text::kVatQuestion}},
        {Window::DeliveryNote, QStringLiteral("0"), QStringLiteral("0"), {}},
        {Window::OpeningStock, QStringLiteral("0"), QStringLiteral("0"), {text::kPriceQuestion}},
    };
    for (const Case& c : table) {
        EntryLine l = shop.line(shop.vitamin);
        l.rate = c.rate;
        l.vat = c.vat;
        std::vector<QString> asked;
        const purchases::Outcome o =
            check_line(c.w, l, shop.settings(), [&](const msg::Message& m) {
                asked.push_back(m.text);
                // No must be the preset button, so that a hasty Enter doesn't accept a doubtful
                // price or VAT.
                EXPECT_EQ(m.default_answer, msg::Answer::No);
                return true;
            });
        EXPECT_TRUE(o.ok) << c.rate.toStdString() << " " << c.vat.toStdString();
        // Comparing the whole list catches a missing question, an extra one and a wrong order
        // alike.
        EXPECT_EQ(asked, c.questions);
    }
}
