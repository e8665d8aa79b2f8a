// Change Accounts For VAT and the VAT-rate change on a real company file.

#include <gtest/gtest.h>

#include "core/bill_arithmetic.h"
#include "core/currency.h"
#include "core/db/database.h"
#include "core/messages.h"
#include "support/books.h"
#include "support/shop.h"
#include "vat/reprice.h"
#include "vat/vat_tools.h"

namespace qb {
namespace {

// The user number for which both VAT tools do their work; the tests use 2 for a user who is
// refused.
constexpr std::int32_t kSuper = 1;

// The purchase register's columns as the tax register reads them.
QString register_columns(testing::Shop& shop) {
    QStringList out;
    auto db = shop.open();
    // The column number is sorted as text, which is why the expected lists run 1, 10, 11, 2.
    // Accounts whose KST is not 'P' drop out, so this shows the register alone.
    for (const db::Row& r : db->query(QStringLiteral(
             "SELECT code, Name, Type, cst, addr1 FROM ledger_acts WHERE (ledger_acts.KST = 'P') "
             "And ledger_acts.cst <> ' * ' ORDER BY ledger_acts.CST")))
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(r.text(QStringLiteral("cst")), r.text(QStringLiteral("code")),
                        r.text(QStringLiteral("Name")), r.text(QStringLiteral("Type")),
                        r.text(QStringLiteral("addr1")));
    return out.join(u'\n');
}

// Reads one account by its code whether or not it is in the register, so a test can see what
// became of an account that left it. The fields come in another order than in register_columns:
// name, kst, cst, addr1.
QString account(testing::Shop& shop, int code) {
    auto r = shop.open()->query_one(
        QStringLiteral("SELECT Name, kst, cst, addr1 FROM ledger_acts WHERE code = ?"), {code});
    return r ? QStringLiteral("%1|%2|%3|%4")
                   .arg(r->text(QStringLiteral("Name")), r->text(QStringLiteral("kst")),
                        r->text(QStringLiteral("cst")), r->text(QStringLiteral("addr1")))
             : QStringLiteral("missing");
}

TEST(ChangeAccountsForVat, RebuildsThePurchaseRegisterColumnsAndTwiceIsOnce) {
    testing::Shop shop;
    // An extra register column and account 41 taken out of the register.
    const qint64 extra = shop.add_account(QStringLiteral("FREIGHT"), 30);
    shop.open()->exec(QStringLiteral("UPDATE ledger_acts SET kst = 'P', cst = '11', addr1 = 'FRT' "
                                     "WHERE code = ?"),
                      {extra});
    // With kst 'X' the account is no register column beforehand, and 'OWN' marks its text so that
    // the test can tell whether the change overwrites it.
    shop.open()->exec(
        QStringLiteral("UPDATE ledger_acts SET kst = 'X', addr1 = 'OWN' WHERE code = 41"));
    // Column 6 is absent here because account 41 was taken out. Only "%1" is replaced by the extra
    // account's code; the percent signs in the names are not followed by a digit, so arg() leaves
    // them alone.
    EXPECT_EQ(register_columns(shop), QStringLiteral("1|12|VAT PURCHASES 5%|34|5% PUR\n"
                                                     "10|50|INPUT VAT 4%|69|VAT 4%\n"
                                                     "11|%1|FREIGHT|30|FRT\n"
                                                     "2|5|INPUT VAT 5%|69|IN VAT 5%\n"
                                                     "3|13|VAT PURCHASES 12.5%|34|12.5% PUR\n"
                                                     "4|15|INPUT VAT 12.5%|69|IN VAT 12.5%\n"
                                                     "5|14|TAX FREE PURCHASE|34|T. F PUR\n"
                                                     "7|10|PURCHASE CHARGES|29|CHARGES\n"
                                                     "8|8|ROUND OFF|30|R. OFF\n"
                                                     "9|49|VAT PURCHASES 4%|34|PUR 4%")
                                          .arg(extra));
    // Columns 9 to 11 are gone, account 41 is back as column 6 with its own text, and accounts 12
    // and 5 are renamed from 5% to 4%. Accounts 10 and 8 keep their columns but end with "-" as
    // text.
    const QString after = QStringLiteral(
        "1|12|VAT PURCHASES 4%|34|4% PUR\n"
        "2|5|INPUT VAT 4%|69|IN VAT 4%\n"
        "3|13|VAT PURCHASES 12.5%|34|12.5% PUR\n"
        "4|15|INPUT VAT 12.5%|69|\n"
        "5|14|TAX FREE PURCHASE|34|T. F PUR\n"
        "6|41|PURCHASE DEDUCTION|73|OWN\n"
        "7|10|PURCHASE CHARGES|29|-\n"
        "8|8|ROUND OFF|30|-");
    const Outcome o =
        vat::change_accounts_for_vat(shop.file(), kSuper, QStringLiteral("bluemango"));
    EXPECT_TRUE(o.ok);
    EXPECT_FALSE(o.has_message());
    EXPECT_EQ(register_columns(shop), after);
    // An account that leaves the register keeps its row and name; its kst, cst and addr1 become
    // "-", so postings to its code still find it.
    EXPECT_EQ(account(shop, int(extra)), QStringLiteral("FREIGHT|-|-|-"));
    EXPECT_EQ(account(shop, 49), QStringLiteral("VAT PURCHASES 4%|-|-|-"));
    // On a file whose deduction account is a register column, twice is once.
    testing::Shop fresh;
    QString once;
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(
            vat::change_accounts_for_vat(fresh.file(), kSuper, QStringLiteral("bluemango")).ok);
        if (run == 0) once = register_columns(fresh);
    }
    EXPECT_EQ(register_columns(fresh), once);
    // The one difference between the two files is account 41's text: already a register column
    // beforehand, it ends as "-", while outside the register it kept "OWN".
    EXPECT_EQ(once, QString(after).replace(QStringLiteral("|OWN"), QStringLiteral("|-")));
}

TEST(ChangeAccountsForVat, AWrongCodeCancelOrAnotherUserChangesNothing) {
    testing::Shop shop;
    const QString before = register_columns(shop);
    struct Case {
        // Null stands for a cancelled prompt, as distinct from a text that was typed and is wrong.
        std::optional<QString> typed;
        std::int32_t user;
        bool says_invalid;
    };
    // The first row differs from the accepted code only in its capitals, so the comparison minds
    // case. The last row has the right code but another user.
    const Case cases[] = {{QStringLiteral("BLUEMANGO"), kSuper, true},
                          {std::nullopt, kSuper, true},
                          {QStringLiteral(""), kSuper, true},
                          {QStringLiteral("bluemango"), 2, false}};
    for (const Case& c : cases) {
        const Outcome o = vat::change_accounts_for_vat(shop.file(), c.user, c.typed);
        EXPECT_FALSE(o.ok);
        // Another user is refused silently, with an empty message, while a wrong code or a cancel
        // gets the box.
        EXPECT_EQ(o.message.text, c.says_invalid ? QStringLiteral("INVALID PASSWORD") : QString());
        EXPECT_EQ(register_columns(shop), before);
    }
}

TEST(ChangeAccountsForVat, AMissingAccountIsPassedOver) {
    testing::Shop shop;
    shop.open()->exec(QStringLiteral("DELETE FROM ledger_acts WHERE code = 13"));
    EXPECT_TRUE(vat::change_accounts_for_vat(shop.file(), kSuper, QStringLiteral("bluemango")).ok);
    EXPECT_EQ(account(shop, 13), QStringLiteral("missing"));
    // Account 15 still gets its new column, so one missing account does not stop the rest, and the
    // missing one is not created again.
    EXPECT_EQ(account(shop, 15), QStringLiteral("INPUT VAT 12.5%|P|4|"));
}

// ---- repricing

struct Priced {
    double vat;
    Currency unit_rate;
};

// Reads back what repricing may change in a batch. `counter` must name a batch that exists, as the
// row is used without a check.
Priced priced(testing::Shop& shop, qint64 counter) {
    auto r = shop.open()->query_one(
        QStringLiteral("SELECT ch_vat, unit_rate FROM inventory WHERE counter = ?"), {counter});
    return {r->real(QStringLiteral("ch_vat")), r->currency(QStringLiteral("unit_rate"))};
}

// The expected unit rate is the MRP divided by the units in the packing, then by 1 + the new rate
// / 100, kept to four decimals. For 112.50 in packs of 10 at 5% that is 11.25 / 1.05 = 10.7143.
TEST(RepriceFromMrp, WorksTheUnitRateBackFromTheMrpAtTheNewRate) {
    struct Case {
        double from, to;
        const char* packing;
        const char* mrp;
        // The rate the batch really carries. It need not equal `from`: 4.999999 is still found as
        // 5 because it is listed as 5.00, while 12.5 is not touched when the old rate is 4.
        double stored_vat;
        bool product;
        double vat_after;
        const char* rate_after;
    };
    const Case cases[] = {
        {12.5, 5, "10", "112.50", 12.5, true, 5, "10.7143"},      // 11.25 / 1.05
        {12.5, 0, "10", "112.50", 12.5, true, 0, "11.25"},        // the MRP of one unit
        {12.5, 4, "10 TAB", "112.50", 12.5, true, 4, "10.8173"},  // 11.25 / 1.04
        {13.5, 14, "15", "100.00", 13.5, true, 14, "5.848"},      // 6.6667 / 1.14
        {5, 12.5, "10", "112.50", 4.999999, true, 12.5, "10"},    // listed as 5.00
        {12.5, 5, "10", "112.50", 12.5, false, 12.5, "9.99"},     // no product: kept
        {12.5, 5, "0", "112.50", 12.5, true, 12.5, "9.99"},       // no packing: kept
        {12.5, 5, "TAB", "112.50", 12.5, true, 12.5, "9.99"},     // no packing: kept
        {4, 5, "10", "112.50", 12.5, true, 12.5, "9.99"},         // another rate: untouched
    };
    for (const Case& c : cases) {
        testing::Shop shop;
        testing::BatchRow b;
        // Code 999 is given to no product here, so the batch has no packing to divide its MRP by.
        b.product = c.product
                        ? shop.add_product(QStringLiteral("Crocin"), QString::fromLatin1(c.packing))
                        : 999;
        b.paid = 0;  // sold out: changed like any other
        b.units_on_hand = 0;
        b.sale_vat = c.stored_vat;
        b.mrp = *Currency::parse(QString::fromLatin1(c.mrp));
        // No case works out to 9.99, so finding it afterwards proves that the old price was kept.
        b.unit_rate = *Currency::parse(QStringLiteral("9.99"));
        const qint64 batch = shop.add_batch(b);
        vat::RepriceResult r;
        {
            auto db = shop.open();
            r = vat::reprice_from_mrp(*db, c.from, c.to);
        }
        const Priced p = priced(shop, batch);
        EXPECT_DOUBLE_EQ(p.vat, c.vat_after) << c.from << " " << c.packing;
        EXPECT_EQ(p.unit_rate, *Currency::parse(QString::fromLatin1(c.rate_after)))
            << c.from << " " << c.packing << " got " << p.unit_rate.to_text4().toStdString();
        // In the rows where nothing changes, vat_after stays at 12.5 while `to` is 5, so the
        // expected count follows from the table itself.
        const bool changed = p.vat == c.to && c.vat_after == c.to;
        EXPECT_EQ(r.changed, changed ? 1 : 0);
        // A batch counts as kept when it was at the old rate but could not be priced. The last
        // row, at 12.5 with an old rate of 4, is neither changed nor kept, so both counts are 0.
        EXPECT_EQ(r.kept, !changed && c.stored_vat == c.from ? 1 : 0);
    }
}

// Checks the repricing by going the other way: the new rate is put through the bill's own line
// arithmetic, and one unit must come back to the unit MRP. With 10 units in a pack, 112.50 gives
// 10.7143, and 10.7143 x 1.05 is 11.25 again.
TEST(ChangeVatRate, EveryChangedBatchSellsOneUnitAtItsUnitMrp) {
    testing::Shop shop;
    const auto& s = shop.add_sample();
    // Batches at 12.5 % of every product, with MRPs that do not divide evenly.
    const char* mrps[] = {"112.50", "33.33", "7.77", "1999.99"};
    std::vector<qint64> batches;
    for (qint64 product : {s.crocin, s.dolo, s.zincovit})
        for (const char* mrp : mrps) {
            testing::BatchRow b;
            b.product = product;
            // The check below takes the units from the product's packing in medicines, not from
            // this field of the batch.
            b.packing = QStringLiteral("1");
            b.paid = 1;
            b.sale_vat = 12.5;
            b.mrp = *Currency::parse(QString::fromLatin1(mrp));
            batches.push_back(shop.add_batch(b));
        }
    const vat::RateChange r = vat::change_vat_rate(shop.file(), kSuper, 12.5, 5);
    EXPECT_TRUE(r.outcome.ok);
    EXPECT_EQ(r.outcome.message.text, QStringLiteral("OVER"));
    EXPECT_EQ(r.outcome.message.title, QString());
    // Three products with four MRPs make twelve batches; the exact count also shows that the
    // sample's own batches were not at 12.5.
    EXPECT_EQ(r.changed, qint64(batches.size()));
    EXPECT_FALSE(vat::kept_batches_note(r));
    auto db = shop.open();
    for (qint64 batch : batches) {
        const auto row = db->query_one(
            QStringLiteral(
                "SELECT i.unit_rate, i.ch_vat, i.mrp, val(m.packing) AS units "
                "FROM inventory i JOIN medicines m ON m.mcode = i.mcode WHERE counter = ?"),
            {batch});
        LineValues v;
        v.rate = row->currency(QStringLiteral("unit_rate"));
        v.quantity = 1;
        v.vat = row->real(QStringLiteral("ch_vat"));
        v.mrp = row->currency(QStringLiteral("mrp"));
        const auto amount = line_amount(v, false, int(row->real(QStringLiteral("units"))), 0);
        ASSERT_TRUE(amount);
        const double unit_mrp = v.mrp.to_double() / row->real(QStringLiteral("units"));
        // The stored rate is rounded to four decimals, so the amount may miss the unit MRP
        // slightly; a cent is the most allowed.
        EXPECT_NEAR(amount->to_double(), unit_mrp, 0.01) << batch;
    }
    // Repricing must leave the quantities alone, so the stock rule still holds.
    EXPECT_TRUE(testing::stock_agrees(*db));
}

TEST(ChangeVatRate, NoRateOrAnotherUserChangesNothingAndKeptBatchesAreCounted) {
    testing::Shop shop;
    testing::BatchRow b;
    b.product = 4242;  // no such product
    b.sale_vat = 12.5;
    b.mrp = Currency::from_units(50);
    const qint64 batch = shop.add_batch(b);
    // A missing old rate is refused with a message before anything is written, and so is user 2
    // below; the count that follows covers both refusals.
    EXPECT_EQ(vat::change_vat_rate(shop.file(), kSuper, std::nullopt, 5).outcome.message.text,
              QStringLiteral("INVALID DATA"));
    EXPECT_FALSE(vat::change_vat_rate(shop.file(), 2, 12.5, 5).outcome.ok);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM inventory WHERE ch_vat = 12.5")), 1);
    // An old rate with nothing to change still says OVER.
    const vat::RateChange none = vat::change_vat_rate(shop.file(), kSuper, 4, 5);
    EXPECT_EQ(none.outcome.message.text, QStringLiteral("OVER"));
    const vat::RateChange r = vat::change_vat_rate(shop.file(), kSuper, 12.5, 5);
    EXPECT_EQ(r.outcome.message.text, QStringLiteral("OVER"));
    // The batch is at the old rate but its product does not exist, so it is counted as kept while
    // the run still ends with OVER. The count then appears at the end of the note.
    EXPECT_EQ(r.kept, 1);
    ASSERT_TRUE(vat::kept_batches_note(r));
    EXPECT_TRUE(vat::kept_batches_note(r)->text.endsWith(QStringLiteral(": 1")));
    EXPECT_EQ(
        shop.count(QStringLiteral("SELECT COUNT(*) FROM inventory WHERE counter = ?"), {batch}), 1);
}

TEST(RateLists, ListEachKindsRatesAscendingAtTwoDecimals) {
    testing::Shop shop;
    const qint64 p = shop.add_product(QStringLiteral("Crocin"), QStringLiteral("10"));
    // Adds a batch of the given op, which decides the list it belongs to. A supplier of -1 marks
    // an N.P. batch.
    auto batch = [&](int op, double vat, qint64 supplier = 0) {
        testing::BatchRow b;
        b.product = p;
        b.op = op;
        b.sale_vat = vat;
        b.supplier = supplier;
        shop.add_batch(b);
    };
    batch(0, 12.5);
    batch(1, 4);
    // This and the batch at exactly 4 print alike, so a list must merge rates by their two-decimal
    // text, not by their exact value.
    batch(0, 4.0000001);  // shows as 4.00
    batch(3, 5);
    batch(3, 13.5, -1);  // a bill's N.P. batch: not a credit note
    batch(4, 0);
    // The sales list comes from these bill lines, not from the batches: 5, 12.5 and 5 give "5.00
    // 12.50", with the repeated rate listed once.
    shop.open()->exec(QStringLiteral("INSERT INTO bills (op, inv_no_cash, medcode, sqty, vat_tax) "
                                     "VALUES (1, 1, ?, 1, 5), (4, 0, ?, 1, 12.5), (1, 0, ?, 1, 5)"),
                      {p, p, p});
    // Turns either result into one text, the rates when the list is good and "title|text" when it
    // is not, so each check is a single comparison.
    auto rates = [&](std::optional<vat::EntryKind> k) {
        const vat::RateList l = vat::rates_entered(shop.file(), k);
        QStringList out;
        for (double r : l.rates) out << vat::rate_text(r);
        return l.outcome.ok ? out.join(u' ')
                            : l.outcome.message.title + u'|' + l.outcome.message.text;
    };
    EXPECT_EQ(rates(vat::EntryKind::Purchases), QStringLiteral("4.00 12.50"));
    EXPECT_EQ(rates(vat::EntryKind::CreditNotes), QStringLiteral("5.00"));
    EXPECT_EQ(rates(vat::EntryKind::Sales), QStringLiteral("5.00 12.50"));
    EXPECT_EQ(rates(vat::EntryKind::DeliveryNotes), QStringLiteral("0.00"));
    EXPECT_EQ(rates(std::nullopt), QStringLiteral("|INVALID DATA"));
    // The bill line with op 4 is still there, but delivery notes are read from the batches, so the
    // list is now empty and answers with a box that names the kind.
    shop.open()->exec(QStringLiteral("DELETE FROM inventory WHERE op = 4"));
    EXPECT_EQ(rates(vat::EntryKind::DeliveryNotes),
              QStringLiteral("Quorbel : NO DATA FOUND|NO ENTRIES FOUND UNDER Delivery Notes"));
    QStringList all;
    // The choice of old rates spans the kinds: 13.50 from the N.P. batch is offered although the
    // credit note list leaves it out. No 0.00 appears because the batch that carried it was
    // deleted above.
    for (double r : vat::old_rate_choices(shop.file()).rates) all << vat::rate_text(r);
    EXPECT_EQ(all.join(u' '), QStringLiteral("4.00 5.00 12.50 13.50"));
}

}  // namespace
}  // namespace qb
