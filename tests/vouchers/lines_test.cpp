// Voucher lines: Add's checks per window, what a line stores, the numbering,
// and Del/Mod Row.
#include <gtest/gtest.h>

#include <functional>

#include "voucher_shop.h"
#include "vouchers/journal_store.h"
#include "vouchers/vouchers_text.h"

using namespace qb::vouchers;
using qb::testing::VoucherShop;
namespace t = qb::vouchers::text;

namespace {

// The name must be one that voucher_kind knows, because its result is dereferenced directly.
const VoucherKind& kind(const char* window) { return *voucher_kind(QString::fromLatin1(window)); }

// A yes/no field as stored (-1 for yes), not as the data layer reads it.
qint64 raw(qb::db::Database& db, const char* field, qint64 rec_counter) {
    // Adding 0 turns the column into a plain numeric expression. The field name is pasted into the
    // SQL because a placeholder can stand only for a value, so callers pass literal column names.
    return db
        .scalar(QStringLiteral("SELECT %1 + 0 FROM daybok WHERE rec_counter = ?")
                    .arg(QLatin1String(field)),
                {rec_counter})
        .toLongLong();
}

// One change to an otherwise valid line and the answer expected from Add. For accepted lines the
// loop moves on before it looks at focus, so the Field::Credit given there has no effect.
struct CheckCase {
    const char* name;
    const char* window;
    std::function<void(VoucherInputs&, const VoucherShop&)> change;
    QString message;  // empty: accepted
    Field focus;
};

}  // namespace

// A case that breaks a single rule shows that the rule is checked. A case that breaks several
// shows the order, because only the first failing check is reported.
TEST(VoucherChecks, EachWindowRefusesInItsOwnOrderAndWritesNothing) {
    VoucherShop shop;
    using In = VoucherInputs;
    using Shop = VoucherShop;
    const auto cheque_no_date = [](In& in, const Shop&) { in.cheque_no = QStringLiteral("C1"); };
    // Breaks two rules at once, the same account on both sides and a cheque without a date. The
    // receipt window reports the account first; the payment and contra windows report the cheque
    // date first.
    const auto same_and_cheque = [](In& in, const Shop&) {
        in.debit = in.credit;
        in.cheque_no = QStringLiteral("C1");
    };
    const auto post_no_cheque = [](In& in, const Shop&) { in.post_dated = true; };
    const auto all_three = [](In& in, const Shop&) {
        in.debit = in.credit;
        in.cheque_no = QStringLiteral("C1");
        in.post_dated = true;
    };
    // The cheque has a valid date here, which leaves two faults: the same account twice and no
    // clearing date. pay_couch reports the account, pay_couch_mod the clearing date.
    const auto cheque_and_post = [](In& in, const Shop&) {
        in.cheque_no = QStringLiteral("C1");
        in.post_dated = true;
        in.debit = in.credit;
        in.cheque_date = QStringLiteral("01/01/27");
    };
    // In the case names, e stands for the check on equal accounts, f for the cheque date and g for
    // the clearing date. The amount limit is exclusive: 999999999999.99 passes and 1000000000000
    // is refused. A negative amount such as -50 is accepted.
    const std::vector<CheckCase> cases{
        {"amount abc", "rec_couch", [](In& in, const Shop&) { in.amount = QStringLiteral("abc"); },
         t::kInvalidAmount, Field::Amount},
        {"blank amount", "pay_couch", [](In& in, const Shop&) { in.amount.clear(); },
         t::kInvalidAmount, Field::Amount},
        {"amount money cannot hold", "rec_couch",
         [](In& in, const Shop&) { in.amount = QStringLiteral("99999999999999999999"); },
         t::kInvalidAmount, Field::Amount},
        {"amount at the limit the books sum", "pay_couch",
         [](In& in, const Shop&) { in.amount = QStringLiteral("1000000000000"); },
         t::kInvalidAmount, Field::Amount},
        {"amount just below that limit",
         "pay_couch",
         [](In& in, const Shop&) { in.amount = QStringLiteral("999999999999.99"); },
         {},
         Field::Credit},
        {"a credit account deleted meanwhile", "rec_couch",
         [](In& in, const Shop&) { in.credit->code = 987654; }, t::kAccountGone, Field::Credit},
        {"a debit account deleted meanwhile", "pay_couch",
         [](In& in, const Shop&) { in.debit->code = 987654; }, t::kAccountGone, Field::Debit},
        {"-50 accepted",
         "rec_couch",
         [](In& in, const Shop&) { in.amount = QStringLiteral("-50"); },
         {},
         Field::Credit},
        {"date outside the year", "contra_couch",
         [](In& in, const Shop&) { in.date = QStringLiteral("31/03/26"); }, t::kInvalidDate,
         Field::Date},
        {"blank date", "rec_couch",
         [](In& in, const Shop&) { in.date = QStringLiteral("__/__/__"); }, t::kInvalidDate,
         Field::Date},
        {"no credit account", "rec_couch", [](In& in, const Shop&) { in.credit.reset(); },
         t::kInvalidSelection, Field::Credit},
        {"no debit account", "pay_couch_mod", [](In& in, const Shop&) { in.debit.reset(); },
         t::kInvalidSelection, Field::Debit},
        {"same account", "rec_couch", [](In& in, const Shop&) { in.debit = in.credit; },
         t::kInvalidSelection, Field::Debit},
        // Same account by code, whatever the boxes show.
        {"same code, other text", "pay_couch",
         [](In& in, const Shop&) {
             in.debit = qb::Choice{QStringLiteral("X"), in.credit->code};
         },
         t::kInvalidSelection, Field::Debit},
        {"cheque without date", "rec_couch", cheque_no_date, t::kInvalidDate, Field::ChequeDate},
        {"cheque before the year", "contra_couch",
         [](In& in, const Shop&) {
             in.cheque_no = QStringLiteral("C1");
             in.cheque_date = QStringLiteral("31/03/26");
         },
         t::kInvalidDate, Field::ChequeDate},
        {"cheque after the year accepted",
         "pay_couch",
         [](In& in, const Shop&) {
             // Unlike the voucher date, a cheque date may lie after the year: 01/06/27 passes
             // here, while 31/03/26, the day before the year begins, is refused in the case above.
             in.cheque_no = QStringLiteral("C1");
             in.cheque_date = QStringLiteral("01/06/27");
         },
         {},
         Field::Credit},
        {"receipt: e before f", "rec_couch", same_and_cheque, t::kInvalidSelection, Field::Debit},
        {"payment: f before e", "pay_couch", same_and_cheque, t::kInvalidDate, Field::ChequeDate},
        {"contra: f before e", "contra_couch_mod", same_and_cheque, t::kInvalidDate,
         Field::ChequeDate},
        {"post-dated without cheque, receipt", "rec_couch", post_no_cheque, t::kInvalidDate,
         Field::ClearingDate},
        {"post-dated without cheque, payment mod", "pay_couch_mod", post_no_cheque, t::kInvalidDate,
         Field::ClearingDate},
        {"contra checks no clearing date", "contra_couch_mod", post_no_cheque, {}, Field::Credit},
        {"receipt mod: e first", "rec_couch_mod", all_three, t::kInvalidSelection, Field::Debit},
        {"payment: e before g", "pay_couch", cheque_and_post, t::kInvalidSelection, Field::Debit},
        {"payment mod: g before e", "pay_couch_mod", cheque_and_post, t::kInvalidDate,
         Field::ClearingDate},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is new for each case, so a refusal can be checked against an empty grid and
        // number 0. The shop is shared, and accepted lines pile up in its journal, which is why
        // the row count is taken afresh each time.
        VoucherState s(kind(c.window));
        const bool contra = s.kind->accounts == AccountList::CashAndBank;
        // The contra windows work with cash and bank accounts only, so their base line uses the
        // bank in place of the customer. Otherwise a case could be refused for a reason it does
        // not mean to test.
        VoucherInputs in = shop.line(shop.cash, contra ? shop.bank : shop.party);
        c.change(in, shop);
        // Copied after the change, so the later comparison shows that a refused Add leaves the
        // input as it was entered, mistake included.
        const VoucherInputs before = in;
        const int rows = shop.rows();
        const Step st = add_line(s, in, shop.context());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(st.outcome.ok) << qPrintable(st.outcome.message.text);
            EXPECT_EQ(shop.rows(), rows + 1);
            // Nothing below applies to an accepted line; those checks are about refusals.
            continue;
        }
        EXPECT_FALSE(st.outcome.ok);
        EXPECT_EQ(st.outcome.message.text, c.message);
        EXPECT_EQ(st.outcome.message.title, QStringLiteral("Quorbel : INVALID DATA."));
        EXPECT_EQ(st.outcome.focus, c.focus);
        EXPECT_EQ(shop.rows(), rows);
        EXPECT_TRUE(s.lines.empty());
        // A refused first line must not use up a voucher number.
        EXPECT_EQ(s.current_vno, 0);
        EXPECT_EQ(in.amount, before.amount);
        EXPECT_EQ(in.debit, before.debit);
    }
    EXPECT_TRUE(qb::testing::books_agree(shop.file()));
}

// Two lines are added to one voucher. The first shows what is stored and what is cleared for the
// next line; the second shows the cheque fields and a date change that also reaches the first
// line.
TEST(VoucherAdd, StoresTheLineNumbersTheVoucherAndMovesItsDate) {
    VoucherShop shop;
    shop.exec(
        QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact) "
                       "VALUES ('RV', 40, '2026-05-01', 10000, 1, 2)"));
    shop.post({"SR", 45, shop.party, 3, "5000", "123", QDate(2026, 6, 1)});  // the bill settled
    VoucherState s(kind("rec_couch"));
    VoucherInputs in = shop.line(shop.party, shop.cash, QStringLiteral("1500"));
    in.bill = BillChoice{QStringLiteral("SR=123"), 45};
    ASSERT_TRUE(add_line(s, in, shop.context()).outcome.ok);
    // The highest RV in the journal is 40, so the voucher gets 41. The SR row numbered 45 plays no
    // part, since each type counts on its own.
    EXPECT_EQ(s.current_vno, 41);
    EXPECT_EQ(s.number_label, QStringLiteral("41"));
    auto db = shop.open();
    auto row = journal::line(*db, s.lines.rec_counter(0));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(QStringLiteral("vouctype")), QStringLiteral("RV"));
    EXPECT_EQ(row->integer(QStringLiteral("vno")), 41);
    EXPECT_EQ(row->currency(QStringLiteral("amount")), qb::Currency::from_units(1500));
    // shop.line takes the credited account first and the debited one second; they are stored in
    // payact and recact.
    EXPECT_EQ(row->integer(QStringLiteral("payact")), shop.party);
    EXPECT_EQ(row->integer(QStringLiteral("recact")), shop.cash);
    // The choice is split into three columns: from "SR=123" with 45, billno gets 123, adj1_vtype
    // gets SR and adj1 gets 45.
    EXPECT_EQ(row->text(QStringLiteral("billno")), QStringLiteral("123"));
    EXPECT_EQ(row->integer(QStringLiteral("adj1")), 45);
    EXPECT_EQ(row->text(QStringLiteral("adj1_vtype")), QStringLiteral("SR"));
    // The journal holds "-" for this line although its narration cell on the grid is empty.
    EXPECT_EQ(row->text(QStringLiteral("narration")), QStringLiteral("-"));
    // -1 marks a line whose voucher is still open; saving the voucher is what sets modify to 0.
    EXPECT_EQ(raw(*db, "modify", s.lines.rec_counter(0)), -1);
    EXPECT_EQ(row->integer(QStringLiteral("userid")), 1);
    // Cheque fields that were not filled in are stored as null, not as empty text or a zero.
    for (const char* f : {"chqno", "chqdate", "post", "chq_clrd_dt"})
        EXPECT_TRUE(row->is_null(QString::fromLatin1(f))) << f;
    // The grid line and the inputs for the next line.
    EXPECT_EQ(s.lines.cell(0, col::kAmount), QStringLiteral("1500.00"));
    EXPECT_EQ(s.lines.cell(0, col::kBillNo), QStringLiteral("123"));
    EXPECT_EQ(s.lines.cell(0, col::kAdjBill), QStringLiteral("45"));
    EXPECT_EQ(s.lines.cell(0, col::kAdjType), QStringLiteral("SR"));
    EXPECT_EQ(s.lines.cell(0, col::kNarration), QString());
    EXPECT_EQ(s.total_label, QStringLiteral("1500.00"));
    EXPECT_EQ(in.narration, QStringLiteral("-"));
    // Add clears the debit account and the bill but keeps the credit account, so several debits
    // can be entered against one credit.
    EXPECT_FALSE(in.debit);
    EXPECT_FALSE(in.bill);
    EXPECT_TRUE(in.credit);

    // A post-dated cheque line, then a new voucher date for the whole voucher.
    in.debit = shop.line(shop.party, shop.bank).debit;
    in.amount = QStringLiteral("250");
    // The spaces around the number are dropped before it is stored, leaving "778".
    in.cheque_no = QStringLiteral("  778 ");
    in.cheque_date = QStringLiteral("05/12/26");
    in.post_dated = true;
    // Dates are read day first, so this is 5 April 2027 and the cheque date above is 5 December
    // 2026.
    in.clearing_date = QStringLiteral("05/04/27");
    // A voucher has one date for all its rows, so adding a line with a new date moves the rows
    // already stored as well.
    in.date = QStringLiteral("11/12/26");
    ASSERT_TRUE(add_line(s, in, shop.context()).outcome.ok);
    row = journal::line(*db, s.lines.rec_counter(1));
    EXPECT_EQ(row->integer(QStringLiteral("vno")), 41);
    EXPECT_EQ(row->text(QStringLiteral("chqno")), QStringLiteral("778"));
    EXPECT_EQ(row->date(QStringLiteral("chqdate")), QDate(2026, 12, 5));
    EXPECT_EQ(raw(*db, "post", s.lines.rec_counter(1)), -1);
    EXPECT_EQ(row->date(QStringLiteral("chq_clrd_dt")), QDate(2027, 4, 5));
    EXPECT_EQ(row->text(QStringLiteral("narration")), QStringLiteral("-"));
    EXPECT_EQ(s.lines.cell(1, col::kPostDated), QStringLiteral("Yes"));
    EXPECT_EQ(s.lines.cell(1, col::kClearingDate), QStringLiteral("05/04/27"));
    // 1500.00 from the first line plus 250.00 from the second.
    EXPECT_EQ(s.total_label, QStringLiteral("1750.00"));
    // A count of 2 means that the first row moved to 11 December together with the new one, and
    // that both are still open.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM daybok WHERE vouctype = 'RV' AND "
                                        "vno = 41 AND Date = '2026-12-11' AND modify <> 0"))
                  .toInt(),
              2);
    EXPECT_TRUE(qb::testing::books_agree(shop.file()));
}

TEST(VoucherNumbering, EachTypeCountsOnItsOwnFromTheHighestPlusOne) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> existing;  // type, vno
        const char* window;
        qint64 expected;
    };
    // Gaps are not filled: contra vouchers 3 and 9 lead to 10, not 4. Other types are ignored, so
    // PV 90 has no effect on the receipt, which gets 41.
    const std::vector<Case> cases{
        {"empty journal, receipt", {}, "rec_couch", 1},
        {"empty journal, payment", {}, "pay_couch", 1},
        {"receipts do not number payments", {{"RV", 1}, {"RV", 5}}, "pay_couch", 1},
        {"highest receipt 40", {{"RV", 40}, {"RV", 7}, {"PV", 90}}, "rec_couch_mod", 41},
        {"contra after a gap", {{"CE", 3}, {"CE", 9}, {"SR", 12}}, "contra_couch", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own journal, since rows from an earlier case would raise the highest
        // number.
        VoucherShop shop;
        for (const auto& [type, vno] : c.existing)
            shop.exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, "
                                     "payact) VALUES (?, ?, '2026-05-01', 10000, 1, 2)"),
                      {QString::fromLatin1(type), vno});
        VoucherState s(kind(c.window));
        VoucherInputs in = shop.line(shop.cash, shop.bank);
        ASSERT_TRUE(add_line(s, in, shop.context()).outcome.ok);
        EXPECT_EQ(s.current_vno, c.expected);
    }
}

// No number is kept in reserve. It follows from the rows in the journal at the moment a first line
// is added, so an emptied voucher gives its number up.
TEST(VoucherNumbering, AVoucherTakenBackWholeFreesItsNumberUnlessAnotherTookTheNext) {
    VoucherShop shop;
    VoucherState s(kind("rec_couch"));
    VoucherInputs in = shop.line(shop.cash, shop.party);
    for (int i = 0; i < 3; ++i) {
        // Add clears the debit account, so it has to be supplied again for each line. All three
        // lines join the voucher numbered 1.
        in.debit = shop.line(shop.cash, shop.party).debit;
        in.amount = QStringLiteral("10");
        ASSERT_TRUE(add_line(s, in, shop.context()).outcome.ok);
    }
    EXPECT_EQ(s.current_vno, 1);
    // Row 0 is taken each time because the remaining lines move up. After the third one the
    // journal has no RV rows left, and in holds the last line taken back, ready to be added again.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(take_back_line(s, 0, in, shop.context()).outcome.ok);
    ASSERT_TRUE(add_line(s, in, shop.context()).outcome.ok);
    EXPECT_EQ(s.current_vno, 1);

    // Another window numbers RV 2 meanwhile: taking back and adding gives RV 3.
    VoucherState other(kind("rec_couch"));
    VoucherInputs o = shop.line(shop.cash, shop.party);
    ASSERT_TRUE(add_line(other, o, shop.context()).outcome.ok);
    EXPECT_EQ(other.current_vno, 2);
    // This removes the only row of RV 1 while the other window holds RV 2. The highest is then 2,
    // so the next Add gives 3 and number 1 stays unused.
    ASSERT_TRUE(take_back_line(s, 0, in, shop.context()).outcome.ok);
    ASSERT_TRUE(add_line(s, in, shop.context()).outcome.ok);
    EXPECT_EQ(s.current_vno, 3);
    EXPECT_TRUE(qb::testing::books_agree(shop.file()));
}

// Follows a line through a full round: added with a bill and a cheque, taken back into the inputs,
// then added again. After that come the two ways in which taking back does nothing.
TEST(VoucherTakeBack, PutsTheLineBackWithItsSettlementAndAddingItAgainKeepsIt) {
    VoucherShop shop;
    shop.post({"PR", 12, 12, shop.supplier, "5000", "77", QDate(2026, 6, 1)});  // the bill settled
    VoucherState s(kind("pay_couch"));
    VoucherInputs in = shop.line(shop.bank, shop.supplier, QStringLiteral("300"));
    in.bill = BillChoice{QStringLiteral("PR=77"), 12};
    in.cheque_no = QStringLiteral("555");
    in.cheque_date = QStringLiteral("02/12/26");
    in.narration = QStringLiteral("part payment");
    ASSERT_TRUE(add_line(s, in, shop.context()).outcome.ok);
    // A second line keeps the voucher alive while the first is away, so the total can be seen to
    // fall to 20.00.
    VoucherInputs second = shop.line(shop.bank, shop.party, QStringLiteral("20"));
    ASSERT_TRUE(add_line(s, second, shop.context()).outcome.ok);
    // Noted now, because the grid forgets the counter once the line is taken back.
    const qint64 first_row = s.lines.rec_counter(0);

    VoucherInputs back;
    ASSERT_TRUE(take_back_line(s, 0, back, shop.context()).outcome.ok);
    // The amount comes back in the two-decimal form of the grid, so the 300 entered reads
    // "300.00".
    EXPECT_EQ(back.amount, QStringLiteral("300.00"));
    EXPECT_EQ(back.cheque_no, QStringLiteral("555"));
    EXPECT_EQ(back.cheque_date, QStringLiteral("02/12/26"));
    EXPECT_EQ(back.clearing_date, QString());
    EXPECT_FALSE(back.post_dated);
    EXPECT_EQ(back.narration, QStringLiteral("part payment"));
    EXPECT_EQ(back.credit->code, shop.bank);
    EXPECT_EQ(back.debit->code, shop.supplier);
    ASSERT_TRUE(back.bill);
    // The choice is put together again from its parts, type PR, bill number 77 and 12, so it
    // equals the one first entered.
    EXPECT_EQ(*back.bill, (BillChoice{QStringLiteral("PR=77"), 12}));
    EXPECT_EQ(s.lines.count(), 1);
    EXPECT_EQ(s.total_label, QStringLiteral("20.00"));
    auto db = shop.open();
    // Taking a line back deletes its journal row at once, without waiting for a save.
    EXPECT_FALSE(journal::line(*db, first_row));

    // back was built empty, and Add refuses a line without a valid date, so one is set here.
    back.date = QStringLiteral("10/12/26");
    ASSERT_TRUE(add_line(s, back, shop.context()).outcome.ok);
    EXPECT_EQ(s.lines.count(), 2);
    // The line returns as a new row at the end of the grid with a new counter; the old row is not
    // revived.
    EXPECT_NE(s.lines.rec_counter(1), first_row);
    const auto again = journal::line(*db, s.lines.rec_counter(1));
    // The settlement has to survive the round trip, or the bill would no longer be tied to this
    // payment.
    EXPECT_EQ(again->integer(QStringLiteral("adj1")), 12);
    EXPECT_EQ(again->text(QStringLiteral("billno")), QStringLiteral("77"));

    // A row another station removed: the message, and the grid line stays.
    shop.exec(QStringLiteral("DELETE FROM daybok WHERE rec_counter = ?"), {s.lines.rec_counter(0)});
    VoucherInputs none;
    const Step st = take_back_line(s, 0, none, shop.context());
    EXPECT_FALSE(st.outcome.ok);
    EXPECT_EQ(st.outcome.message.text, t::kUnableToGet);
    EXPECT_EQ(st.outcome.message.title, QStringLiteral("Quorbel : DATA ACCESS FAILURE."));
    // When the journal row cannot be found, the state is left alone, so the grid still has both
    // lines.
    EXPECT_EQ(s.lines.count(), 2);

    // An empty grid only beeps.
    VoucherState empty(kind("pay_couch"));
    // Row 0 does not exist here. The call answers with a beep and no message, so an empty grid is
    // not treated as a data error.
    const Step b = take_back_line(empty, 0, none, shop.context());
    EXPECT_TRUE(b.beep);
    EXPECT_FALSE(b.outcome.has_message());
}
