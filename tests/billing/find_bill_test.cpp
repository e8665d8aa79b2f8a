// Find Bill on two company files: the searches with quotes and wildcards in
// the typed text, the lines of a found bill from the file searched, the hand
// over to the opener, and a file that cannot be opened.
#include "billing/find_bill.h"

#include <gtest/gtest.h>

#include <QFile>

#include "bill_shop.h"
#include "billing/billing_text.h"
#include "support/company_fixture.h"

using namespace qb;
using namespace qb::billing;
using qb::testing::BillShop;
namespace t = qb::billing::text;

namespace {

struct Line {
    qint64 product;
    double units;
    double rate;
};

// Two company files in one folder, with bill number 3 used three times: as a cash bill and a
// counter bill in the shop, and as a cash bill in the other file. A search in the wrong file or
// the wrong number column therefore brings back a different customer.
struct FindBill : ::testing::Test {
    BillShop shop;
    // Created in the shop's folder, so shop has to be declared before it.
    QString other = qb::testing::make_company(shop.dir, QStringLiteral("Other"));
    qint64 amoxil = shop.add_product(QStringLiteral("Amoxil"), QStringLiteral("10"));
    qint64 dolo = shop.add_product(QStringLiteral("Dolo"), QStringLiteral("15"));

    // A bill's lines written as SAVE leaves them (number column 0: unsaved).
    static void bill(const QString& file, const char* column, qint64 number, const QString& name,
                     const QString& address, const QDate& date, const std::vector<Line>& lines) {
        auto db = db::Database::open(file, db::OpenMode::Shared);
        for (const Line& l : lines)
            db->exec(
                QStringLiteral("INSERT INTO bills (%1, cuscode, ad1, doctor, phone, inv_date, "
                               "medcode, sqty, rate, batch, userid, Time, op) VALUES "
                               "(?, ?, ?, 'dr. rao', '2345', ?, ?, ?, ?, 'B1', 1, ?, 1)")
                    .arg(QLatin1String(column)),
                {number, name, address, date, l.product, l.units,
                 QVariant::fromValue(Currency::from_double(l.rate)), QDateTime(date, {9, 30})});
    }
    // An empty file means the shop's own. The dates and the product are filled in for every
    // search, though the searches by name and by date do not filter on the product: they also find
    // bill 2, which has no Amoxil.
    FindResult find(FindBy by, const QString& text, const QString& file = {},
                    db::Numbered column = db::Numbered::CashBillNo) const {
        FindRequest r;
        r.by = by;
        r.text = text;
        r.from = QDate(2026, 4, 1);
        r.to = QDate(2026, 12, 31);
        r.product = amoxil;
        return find_bills(file.isEmpty() ? shop.file() : file, column, r);
    }
    // Keeps the order and the repeats of the rows, so comparing with a list checks the sorting
    // too.
    static std::vector<qint64> numbers(const FindResult& r) {
        std::vector<qint64> out;
        for (const FoundBill& b : r.rows) out.push_back(b.bill_no);
        return out;
    }

    // The names and addresses carry an apostrophe, a percent sign and an underscore for the
    // literal searches. Bill 3 has two lines of the same product, for the search that gives a row
    // per line.
    void SetUp() override {
        bill(shop.file(), "inv_no_cash", 1, QStringLiteral("O'Brien"), QStringLiteral("Hill Rd"),
             QDate(2026, 5, 1), {{amoxil, 2, 10}, {dolo, 1, 3.5}});
        bill(shop.file(), "inv_no_cash", 2, QStringLiteral("100% Pure"), QStringLiteral("Main St"),
             QDate(2026, 6, 1), {{dolo, 4, 2}});
        bill(shop.file(), "inv_no_cash", 3, QStringLiteral("Anita Rao"),
             QStringLiteral("50_50 Lane"), QDate(2026, 7, 1), {{amoxil, 1, 10}, {amoxil, 3, 10}});
        // It is dated a day after bill 3, so it would head the newest first lists if the searches
        // let number 0 through.
        bill(shop.file(), "inv_no_cash", 0, QStringLiteral("Anita Rao"), QString(),
             QDate(2026, 7, 2), {{amoxil, 1, 10}});  // unsaved
        bill(shop.file(), "inv_no_counter", 3, QStringLiteral("Counter Rao"), QString(),
             QDate(2026, 7, 3), {{amoxil, 1, 10}});
        bill(other, "inv_no_cash", 3, QStringLiteral("Zed Rao"), QString(), QDate(2026, 8, 1),
             {{amoxil, 9, 1}});
    }
};

}  // namespace

TEST_F(FindBill, SearchesTakeTheTypedTextLiterally) {
    // The text may stand anywhere in the name and in either case: "brien" finds O'Brien. Sorted by
    // name, 100% Pure comes before Anita Rao and O'Brien, hence 2, 3, 1. By product, bill 3
    // appears twice for its two Amoxil lines and bill 2 is absent, having only Dolo.
    const struct {
        const char* name;
        FindBy by;
        QString text;
        std::vector<qint64> found;
    } cases[] = {
        {"an apostrophe", FindBy::Name, QStringLiteral("o'b"), {1}},
        {"a percent sign", FindBy::Name, QStringLiteral("0%"), {2}},
        {"an underscore in an address", FindBy::Address, QStringLiteral("0_5"), {3}},
        {"an empty name: every saved bill, newest first", FindBy::Name, QString(), {3, 2, 1}},
        {"by name within dates: by name", FindBy::Date, QString(), {2, 3, 1}},
        {"by product: a row per line, newest first", FindBy::Product, QString(), {3, 3, 1}},
        {"by product and name", FindBy::Product, QStringLiteral("brien"), {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FindResult r = find(c.by, c.text);
        EXPECT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
        EXPECT_EQ(numbers(r), c.found);
    }
    // Bill 1 has 2 units at 10 and 1 at 3.50, together 23.50. Name and doctor were stored in mixed
    // or small letters and come back in capitals.
    const FindResult one = find(FindBy::Name, QStringLiteral("o'b"));
    ASSERT_EQ(one.rows.size(), 1u);
    EXPECT_EQ(one.rows[0].name, QStringLiteral("O'BRIEN"));
    EXPECT_EQ(one.rows[0].date, QStringLiteral("01/05/26"));
    EXPECT_EQ(one.rows[0].amount, QStringLiteral("23.50"));  // units times rate of both lines
    EXPECT_EQ(one.rows[0].doctor, QStringLiteral("DR. RAO"));
    EXPECT_EQ(one.rows[0].phone, QStringLiteral("2345"));
    // The same search on the counter column sees only the counter bill, as the cash rows have no
    // number there.
    EXPECT_EQ(numbers(find(FindBy::Name, QString(), {}, db::Numbered::CounterBillNo)),
              std::vector<qint64>{3});
}

TEST_F(FindBill, DatesIncludeBothEndsAndNothingFoundSaysSo) {
    FindRequest r;
    r.by = FindBy::Date;
    // Bills 2 and 3 are dated exactly on the two ends of this range.
    r.from = QDate(2026, 6, 1);
    r.to = QDate(2026, 7, 1);
    EXPECT_EQ(numbers(find_bills(shop.file(), db::Numbered::CashBillNo, r)),
              (std::vector<qint64>{2, 3}));
    // A range that ends before it starts is not turned round; it finds nothing and says so.
    std::swap(r.from, r.to);
    const FindResult none = find_bills(shop.file(), db::Numbered::CashBillNo, r);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.outcome.message.text, t::kNoMatchFound);
    EXPECT_EQ(none.outcome.message.title, t::kTitleNotFound);
    r.by = FindBy::Product;
    // The dates are still reversed here, yet the message is about the product: a product search
    // without one is refused before it can report that nothing was found.
    r.product.reset();
    EXPECT_EQ(find_bills(shop.file(), db::Numbered::CashBillNo, r).outcome.message.text,
              t::kSelectProductFromTheList);
}

// Show Bill reads the file the search read; Modify and Copy are for the
// company now open only.
TEST_F(FindBill, AFoundBillIsShownFromTheFileSearched) {
    EXPECT_EQ(numbers(find(FindBy::Name, QStringLiteral("rao"), other)), std::vector<qint64>{3});
    // The shop's own bill 3 has two lines, of 1 and 3 units, so a single line of 9 can only come
    // from the other file.
    const ShownBill theirs = show_bill(other, db::Numbered::CashBillNo, QStringLiteral("3"));
    ASSERT_EQ(theirs.lines.size(), 1u);
    EXPECT_EQ(theirs.lines[0].quantity, QStringLiteral("9"));
    EXPECT_FALSE(same_file(other, shop.file()));
    EXPECT_TRUE(same_file(shop.file(), shop.file()));

    // Dolo is removed from the products while bill 1 still has a line of it. That line must stay
    // in the shown bill, with a text in place of the product's name.
    shop.exec(QStringLiteral("DELETE FROM medicines WHERE mcode = ?"), {dolo});
    const ShownBill ours = show_bill(shop.file(), db::Numbered::CashBillNo, QStringLiteral("1"));
    EXPECT_EQ(ours.heading, QStringLiteral("BILLED TO O'BRIEN  by  SUPER  On/At :  "
                                           "01/05/2026 09:30:00"));
    ASSERT_EQ(ours.lines.size(), 2u);
    EXPECT_EQ(ours.lines[0].product, QStringLiteral("AMOXIL"));
    EXPECT_EQ(ours.lines[0].rate, QStringLiteral("10.00"));
    EXPECT_EQ(ours.lines[0].amount, QStringLiteral("20.00"));
    EXPECT_EQ(ours.lines[0].batch, QStringLiteral("B1"));
    EXPECT_EQ(ours.lines[1].product, t::product_gone(dolo));
    // An empty number and one that no bill has get the same answer.
    for (const QString& number : {QString(), QStringLiteral("99")})
        EXPECT_EQ(show_bill(shop.file(), db::Numbered::CashBillNo, number).outcome.message.text,
                  t::kBillNotTraced);
    // Load List reads the searched file too.
    shop.exec(QStringLiteral("INSERT INTO medicines (mname, packing) VALUES ('Only Here', '1')"));
    const ProductList theirs_list = find_bill_products(other);
    for (const Choice& c : theirs_list.products)
        EXPECT_NE(c.text, QStringLiteral("Only Here >> 1"));
    // Amoxil and the new product remain, as Dolo was deleted above.
    EXPECT_EQ(find_bill_products(shop.file()).products.size(), 2u);
}

TEST_F(FindBill, AFileThatCannotBeOpenedSaysSoAfterABoundedWait) {
    EXPECT_EQ(find(FindBy::Name, QString(), shop.dir.file(QStringLiteral("Gone.qdt")))
                  .outcome.message.text,
              t::kCompanyFileNotOpened);
    // Held until the test ends, so each try to open the file below fails. Three tries in place of
    // the usual limit keep the test short.
    auto held = db::Database::open(other, db::OpenMode::Exclusive);
    db::RetryPolicy brief = find_bill_retry();
    brief.max_tries = 3;
    FindRequest r;
    EXPECT_EQ(find_bills(other, db::Numbered::CashBillNo, r, brief).outcome.message.text,
              t::kCompanyFileNotOpened);
}

TEST_F(FindBill, TheCompanyListLeavesTheTemplateOut) {
    // The template is a real, readable company file here, so it can only be left out because of
    // its name. The list gives names without the extension, and find_bill_file turns such a name
    // back into the path.
    QFile(shop.file()).copy(shop.dir.file(QStringLiteral("Qorb.qdt")));
    EXPECT_EQ(find_bill_companies(shop.dir.path()),
              (QStringList{QStringLiteral("Other"), QStringLiteral("shop")}));
    EXPECT_EQ(find_bill_file(shop.dir.path(), QStringLiteral("Other")), other);
}

// These functions work on their arguments alone, so the test needs no shop or file.
TEST(FindBillHandOver, ColumnsButtonsAndTheChosenCell) {
    EXPECT_EQ(bill_column_of(QStringLiteral("inv_no_cash")), db::Numbered::CashBillNo);
    EXPECT_EQ(bill_column_of(QStringLiteral("INV_NO_KIT")), db::Numbered::KitBillNo);
    EXPECT_EQ(bill_column_of(QStringLiteral("inv_no_debit")), db::Numbered::DebitNoteNo);
    // The whole text must be a known column name, in either case; a known name with something
    // after it is refused, not cut short.
    EXPECT_EQ(bill_column_of(QStringLiteral("inv_no_cash; DROP TABLE bills")), std::nullopt);
    EXPECT_EQ(bill_column_of(QStringLiteral("srno")), std::nullopt);
    EXPECT_EQ(hand_over_of(db::Numbered::KitBillNo, true).press, QStringLiteral("Command13"));
    // For debit notes the flag decides: true gives no button to press, false gives Command12.
    EXPECT_EQ(hand_over_of(db::Numbered::DebitNoteNo, true).press, QString());
    EXPECT_EQ(hand_over_of(db::Numbered::DebitNoteNo, false).press, QStringLiteral("Command12"));
    // The number returned is the second text; the first only has to be a number itself, so "2"
    // with "17" gives 17 while a name with "17" gives nothing.
    EXPECT_EQ(chosen_bill(QStringLiteral("2"), QStringLiteral("17")), 17);
    EXPECT_EQ(chosen_bill(QStringLiteral("ANITA RAO"), QStringLiteral("17")), std::nullopt);
    EXPECT_EQ(chosen_bill(QString(), QString()), std::nullopt);
}
