// Bill-wise settlement on one small journal: which bills of a party are open,
// at what amounts and in what order, and Add's refusal of a bill that is not
// open for the line's party.
#include "vouchers/settlement.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <map>
#include <memory>

#include "core/program_dir.h"
#include "support/books.h"
#include "voucher_shop.h"
#include "vouchers/pending_bills.h"

using namespace qb::vouchers;
using qb::testing::Posting;
using qb::testing::VoucherShop;

namespace {

// The lookup result is dereferenced unchecked, so pass only names of existing voucher kinds.
const VoucherKind& kind(const char* name) { return *voucher_kind(QString::fromLatin1(name)); }

// The bills of a customer P and a supplier S, each with what settles it.
struct Books {
    // Must stay the first member: the accounts below are read from it while the object is being
    // built.
    VoucherShop shop;
    qint64 p = shop.party;
    qint64 s = shop.supplier;
    qint64 cash = shop.cash;
    Books() {
        // Posts one settling entry. The bill is found by its voucher number and type, not by the
        // bill text, which is just "x" here. Which of dr and cr holds the party decides the sign
        // of the settlement.
        const auto settle = [&](qint64 bill, const char* type, qint64 dr, qint64 cr,
                                const char* amount) {
            shop.post({QStringLiteral("RV"),
                       90,
                       dr,
                       cr,
                       QString::fromLatin1(amount),
                       QStringLiteral("x"),
                       {},
                       bill,
                       QString::fromLatin1(type)});
        };
        // 1000 less 400 received leaves 600.
        shop.post({"SR", 1, p, 3, "1000", "101", QDate(2026, 6, 10)});
        settle(1, "SR", cash, p, "400");
        // Settled in full, and over-settled.
        shop.post({"SR", 2, p, 3, "500", "102", QDate(2026, 5, 1)});
        settle(2, "SR", cash, p, "500");
        shop.post({"SR", 3, p, 3, "200", "103", QDate(2026, 5, 2)});
        // 200 - 250 leaves -50. A bill paid beyond its amount is as closed as one paid exactly, so
        // neither appears in the lists below.
        settle(3, "SR", cash, p, "250");
        // A bill that also credits the party 100: net 900.
        shop.post({"SR", 4, p, 3, "1000", "104", QDate(2026, 7, 1)});
        // A second row of the same voucher with the party on the other side. The net is taken over
        // both rows, 1000 - 100, instead of listing two bills.
        shop.post({"SR", 4, 3, p, "100", "104", QDate(2026, 7, 1)});
        // A journal voucher debiting P, one crediting P; neither has a due date.
        shop.post({"JV", 5, p, cash, "150"});
        // The side of the party decides the list: voucher 5 is expected among the receivables,
        // voucher 6 among the payables.
        shop.post({"JV", 6, cash, p, "80"});
        // 300 received against 500 refunded: settled -200, balance 1200.
        shop.post({"SR", 7, p, 3, "1000", "107", QDate(2026, 8, 1)});
        settle(7, "SR", cash, p, "300");
        // Debits the party, so it counts against the settlement: 300 - 500 = -200, and the balance
        // is 1000 - (-200) = 1200.
        settle(7, "SR", p, cash, "500");
        // A sales bill with add2_amt: an addition.
        shop.post({"SR", 8, p, 3, "400", "108", QDate(2026, 9, 1), 0, {}, "40"});
        // A purchase bill: two rows crediting S (one with the MRP total in
        // add2_amt), a deduction debiting S, and a payment of 500.
        shop.post({"PR", 9, 12, s, "2000", "P9", QDate(2026, 6, 1), 0, {}, "700"});
        shop.post({"PR", 9, 15, s, "100", "P9", QDate(2026, 6, 1)});
        // With the two rows above, the bill nets 2000 + 100 - 200 = 1900. The payment below takes
        // 500 and leaves 1400.
        shop.post({"PR", 9, s, 41, "200", "P9", QDate(2026, 6, 1)});
        shop.post({"PV", 91, s, cash, "500", "P9", {}, 9, "PR"});
    }
};

// One expected row of the listing, with amounts as the text of the cells. balance is net less
// settled, net_balance is net_payable less settled: for bill 8, 400 and 440 with nothing settled.
// due says only whether the due date cell is filled.
struct Listed {
    QString type;
    qint64 vno;
    const char* net;
    const char* net_payable;
    const char* settled;
    const char* balance;
    const char* net_balance;
    bool due;
};

}  // namespace

// Compares row by row, so the order is tested too: the bill without a due date first, then June,
// July, August and September. The Journal case for P expects nothing although voucher 6 credits P,
// so that set does not offer journal vouchers.
TEST(Settlement, ListsEachOpenBillOfThePartyWithItsAmountsInDueDateOrder) {
    Books b;
    struct Case {
        const char* what;
        BillSet set;
        qint64 party;
        std::vector<Listed> listed;
    } cases[] = {
        {"receipts: JV without due date first, settled bills left out, signed settlement",
         BillSet::Receivable,
         b.p,
         {{"JV", 5, "150.00", "150.00", "0.00", "150.00", "150.00", false},
          {"SR", 1, "1000.00", "1000.00", "400.00", "600.00", "600.00", true},
          {"SR", 4, "900.00", "900.00", "0.00", "900.00", "900.00", true},
          {"SR", 7, "1000.00", "1000.00", "-200.00", "1200.00", "1200.00", true},
          {"SR", 8, "400.00", "440.00", "0.00", "400.00", "440.00", true}}},
        {"payments: the JV crediting P",
         BillSet::Payable,
         b.p,
         {{"JV", 6, "80.00", "80.00", "0.00", "80.00", "80.00", false}}},
        {"payments: a purchase bill's MRP total is no addition",
         BillSet::Payable,
         b.s,
         {{"PR", 9, "1900.00", "1900.00", "500.00", "1400.00", "1400.00", true}}},
        {"journal lines: bills crediting P, none open", BillSet::Journal, b.p, {}},
        {"journal lines: the purchase bill, as the payment window",
         BillSet::Journal,
         b.s,
         {{"PR", 9, "1900.00", "1900.00", "500.00", "1400.00", "1400.00", true}}},
    };
    auto db = b.shop.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bills = open_bills(*db, c.set, c.party);
        // Must stop here on a difference, since the loop indexes both lists with the same i.
        ASSERT_EQ(bills.size(), c.listed.size());
        for (size_t i = 0; i < bills.size(); ++i) {
            const OpenBill& got = bills[i];
            const Listed& want = c.listed[i];
            EXPECT_EQ(got.type, want.type);
            EXPECT_EQ(got.vno, want.vno);
            // The cells are addressed by position: 2 is the due date, 3 to 6 and 8 the amounts, 9
            // the voucher number that ties a settling line to the bill.
            const QStringList cells = bill_cells(got);
            EXPECT_EQ(cells[3], QString::fromLatin1(want.net));
            EXPECT_EQ(cells[4], QString::fromLatin1(want.net_payable));
            EXPECT_EQ(cells[5], QString::fromLatin1(want.settled));
            EXPECT_EQ(cells[6], QString::fromLatin1(want.balance));
            EXPECT_EQ(cells[8], QString::fromLatin1(want.net_balance));
            EXPECT_EQ(cells[2].isEmpty(), !want.due);
            EXPECT_EQ(cells[9], QString::number(want.vno));
        }
    }
    // The first row on the party's side gives number and dates.
    const auto sr = open_bills(*db, BillSet::Receivable, b.p);
    // Index 1 is bill 101, because the journal voucher without a due date takes index 0.
    EXPECT_EQ(bill_cells(sr[1]).mid(0, 3), (QStringList{"101", "01/05/26", "10/06/26"}));
    // The text shown is type and bill number, while the 1 beside it is the voucher number. The two
    // differ, and settling goes by the latter.
    EXPECT_EQ(bill_choice(sr[1]), (BillChoice{QStringLiteral("SR=101"), 1}));
}

// Follows bill 101 through one unsaved voucher: refused for another party, settled in part,
// settled in full, refused again, then reopened. Each step relies on the lines added before it.
TEST(Settlement, AListedBillFallsAtOnceWhenALineSettlesItAndIsRefusedForAnotherParty) {
    Books b;
    const qint64 other = b.shop.add_account(QStringLiteral("Bala Stores"), 24);
    VoucherState s(kind("rec_couch"));
    // The credited account comes first and the debited one second. A receipt credits its party, so
    // the customer stands first here; payments have it the other way round.
    VoucherInputs in = b.shop.line(b.p, b.cash);
    const BillList list = list_open_bills(*s.kind, in, b.shop.context());
    ASSERT_TRUE(list.outcome.ok);
    EXPECT_EQ(list.outcome.focus, Field::Bill);
    ASSERT_EQ(list.bills.size(), 5u);
    const BillChoice sr1 = bill_choice(list.bills[1]);

    // The party changed after the list was made: the bill is not the line's party's.
    VoucherInputs wrong = b.shop.line(other, b.cash, QStringLiteral("100"));
    wrong.bill = sr1;
    // Counted before the refused Add, to show that it leaves no row behind. The voucher number
    // must also stay 0, so a refusal does not use one up.
    const int rows = b.shop.rows();
    const Step refused = add_line(s, wrong, b.shop.context());
    EXPECT_FALSE(refused.outcome.ok);
    EXPECT_EQ(refused.outcome.message.text, QStringLiteral("INVALID SELECTION."));
    EXPECT_EQ(refused.outcome.focus, Field::Bill);
    EXPECT_EQ(b.shop.rows(), rows);
    EXPECT_EQ(s.current_vno, 0);

    // 250 against bill 101 (balance 600), before any SAVE.
    in.amount = QStringLiteral("250");
    in.bill = sr1;
    // Add writes its row at once, so the listing sees it before SAVE: settled goes from 400 to 650
    // and the balance from 600 to 350.
    ASSERT_TRUE(add_line(s, in, b.shop.context()).outcome.ok);
    auto db = b.shop.open();
    auto after = open_bills(*db, BillSet::Receivable, b.p);
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(bill_cells(after[1])[5], QStringLiteral("650.00"));
    EXPECT_EQ(bill_cells(after[1])[6], QStringLiteral("350.00"));
    // Settled in full, it is no longer offered, and a second line against it is refused.
    in = b.shop.line(b.p, b.cash, QStringLiteral("350"));
    // The choice made from the first list is used again. It names the bill, not its balance, so
    // Add has to look up what is still open.
    in.bill = sr1;
    ASSERT_TRUE(add_line(s, in, b.shop.context()).outcome.ok);
    EXPECT_EQ(open_bills(*db, BillSet::Receivable, b.p).size(), 4u);
    in = b.shop.line(b.p, b.cash, QStringLiteral("1"));
    in.bill = sr1;
    // The bill now stands at zero, so even 1 is too much and the focus returns to the bill.
    EXPECT_EQ(add_line(s, in, b.shop.context()).outcome.focus, Field::Bill);
    // Taking the line back opens it again.
    VoucherInputs back;
    // Lines count from 0, so this is the second one, of 350. The refused line was never added. The
    // bill is open again with 350, as the first line of 250 remains.
    ASSERT_TRUE(take_back_line(s, 1, back, b.shop.context()).outcome.ok);
    EXPECT_EQ(open_bills(*db, BillSet::Receivable, b.p).size(), 5u);
    EXPECT_TRUE(qb::testing::books_agree(b.shop.file()));
}

// The party's side depends on the window: a payment debits its party and a receipt credits it, so
// the focus goes to the account that is still missing.
TEST(Settlement, AdjBillNoWithoutAPartyBeepsAndAPartyWithNothingOpenGoesToTheAmount) {
    Books b;
    VoucherInputs none;
    BillList l = list_open_bills(kind("pay_couch"), none, b.shop.context());
    EXPECT_TRUE(l.beep);
    EXPECT_EQ(l.outcome.focus, Field::Debit);
    l = list_open_bills(kind("rec_couch"), none, b.shop.context());
    EXPECT_TRUE(l.beep);
    EXPECT_EQ(l.outcome.focus, Field::Credit);
    // The supplier has no receivable; the bank no bill at all.
    l = list_open_bills(kind("rec_couch"), b.shop.line(b.s, b.cash), b.shop.context());
    // An empty list is no error: the line is simply entered without a bill, so the focus moves on
    // to the amount without a beep.
    EXPECT_TRUE(l.outcome.ok);
    EXPECT_FALSE(l.beep);
    EXPECT_TRUE(l.bills.empty());
    EXPECT_EQ(l.outcome.focus, Field::Amount);
    l = list_open_bills(kind("pay_couch_mod"), b.shop.line(b.cash, b.s), b.shop.context());
    ASSERT_EQ(l.bills.size(), 1u);
    EXPECT_EQ(l.bills[0].choice_text(), QStringLiteral("PR=P9"));
}

// Four windows work in turn on one set of books, with unsaved lines open in several at once.
// Single results are mostly ignored; what counts is that listing, books and reports agree at the
// end.
TEST(Settlement, BalancesAgreeAfterASeededMixOfSettlingLinesTakeBacksSavesAndDeletes) {
    VoucherShop shop;
    const qint64 second = shop.add_account(QStringLiteral("Bala Stores"), 24);
    const std::vector<qint64> customers{shop.party, second};
    // Bills: sales entries with and without due dates, journal vouchers, purchases.
    for (int i = 1; i <= 12; ++i) {
        // Even numbers go to the shop's party, odd ones to the second customer.
        const qint64 c = customers[static_cast<size_t>(i % 2)];
        // Bills 3, 6, 9 and 12 get no due date. The listing must show them, the reports must not.
        const QDate due = i % 3 ? QDate(2026, 6, i) : QDate();
        shop.post({"SR", i, c, 3, QString::number(200 * i), QString::number(100 + i), due});
        // Bills 4, 8 and 12 get a row on the opposite side, so their net differs from the first
        // row: bill 4 is 800 - 50 = 750.
        if (i % 4 == 0) shop.post({"SR", i, 3, c, "50", QString::number(100 + i), due});
        shop.post({"PR",
                   20 + i,
                   12,
                   shop.supplier,
                   QString::number(300 * i),
                   QStringLiteral("P%1").arg(i),
                   QDate(2026, 7, i),
                   0,
                   {},
                   "99"});
    }
    shop.post({"JV", 1, shop.party, shop.cash, "120"});
    shop.post({"JV", 2, shop.cash, shop.supplier, "80"});

    struct Window {
        explicit Window(const VoucherKind& k) : state(k) {}
        VoucherState state;
        // Kept between steps on purpose, so that a line may name a bill that has since been
        // settled or belongs to another party.
        std::vector<BillChoice> offered;  // the last list, perhaps stale
    };
    std::vector<std::unique_ptr<Window>> windows;
    for (const char* name : {"rec_couch", "pay_couch", "rec_couch_mod", "pay_couch_mod"})
        windows.push_back(std::make_unique<Window>(kind(name)));
    // A fixed seed makes each run take the same steps, so a failure can be repeated. Adding or
    // removing a draw changes all the steps after it.
    QRandomGenerator rng(20261214);
    int settled = 0;
    for (int step = 0; step < 250; ++step) {
        Window& w = *windows[rng.bounded(static_cast<int>(windows.size()))];
        VoucherState& s = w.state;
        const bool receipt = s.kind->bills == BillSet::Receivable;
        // Out of 100, 60 add a line, 15 take one back, 15 save and 10 delete.
        const int op = rng.bounded(100);
        if (op < 60) {
            const qint64 party = receipt
                                     ? customers[rng.bounded(static_cast<int>(customers.size()))]
                                     : shop.supplier;
            VoucherInputs in = receipt ? shop.line(party, shop.cash) : shop.line(shop.cash, party);
            // Runs from -100.25 to 899.25, so amounts below zero and amounts above a bill's
            // balance come up too. Add may accept or refuse them; the books must agree in both
            // cases.
            in.amount = QString::number(rng.bounded(-100, 900)) + QStringLiteral(".25");
            // Two lines in three try to settle a bill; the rest are entered without one.
            if (rng.bounded(3)) {
                const BillList list = list_open_bills(*s.kind, in, shop.context());
                // Now and then the list of another moment or party is used.
                if (rng.bounded(4) || w.offered.empty()) {
                    // Three times in four the list is renewed, and also whenever none is held.
                    // Otherwise the old one stays in use. A new list may be empty, hence the check
                    // before picking from it.
                    w.offered.clear();
                    for (const OpenBill& b : list.bills) w.offered.push_back(bill_choice(b));
                }
                if (!w.offered.empty())
                    in.bill = w.offered[rng.bounded(static_cast<int>(w.offered.size()))];
            }
            const bool with_bill = in.bill.has_value();
            if (add_line(s, in, shop.context()).outcome.ok && with_bill) ++settled;
        } else if (op < 75) {
            VoucherInputs back;
            // A voucher without lines has no index to draw, so the step then does nothing.
            if (!s.lines.empty())
                take_back_line(s, rng.bounded(s.lines.count()), back, shop.context());
        } else if (op < 90) {
            save_voucher(s, shop.context());
        } else {
            // The callback answers yes to the confirmation, so no delete is called off by the
            // user.
            delete_voucher(s, shop.context(), [](const qb::msg::Message&) { return true; });
        }
    }
    // Guards the test itself: if nearly all lines were refused, the agreement checked below would
    // prove little.
    EXPECT_GT(settled, 30);
    EXPECT_TRUE(qb::testing::books_agree(shop.file()));

    // The reports, dated after every due date, list the same bills among those with one.
    shop.copy_layouts();
    PendingRequest rec;
    rec.chosen = qb::Choice{QStringLiteral("ALL"), 0};
    rec.all = true;
    rec.due_text = QStringLiteral("31/12/29");
    ASSERT_TRUE(fill_pending_bills(rec, shop.file(), shop.dir.path()).outcome.ok);
    // By account, then by type, one string of "number=balance " pieces. The 0 in the key is the
    // same throughout, so all bills of one type run together and their order can be compared.
    std::map<qint64, std::map<std::pair<QString, qint64>, QString>> reported;
    const auto read_report = [&] {
        auto scratch = qb::db::Database::open(
            qb::scratch_db_path(shop.dir.path(), qb::ScratchDb::Temp), qb::db::OpenMode::Shared);
        // Read without ORDER BY, so the order compared is that in which the rows come from the
        // table, not one made here.
        for (const auto& r : scratch->query(QStringLiteral("SELECT * FROM bills")))
            reported[r.integer(QStringLiteral("act"))][{r.text(QStringLiteral("Type")), 0}] +=
                r.text(QStringLiteral("num")) + QStringLiteral("=") +
                r.currency(QStringLiteral("balamount")).to_text2() + QStringLiteral(" ");
    };
    // The customers' rows must be read now, because the next fill replaces them. Both readings go
    // into the same map, under different accounts.
    read_report();
    // Copied for the due date; side, choice and flag are then changed, as the root group is chosen
    // by its code and not as ALL.
    PendingRequest pay = rec;
    pay.which = Pending::Payables;
    pay.chosen = qb::Choice{QStringLiteral("Sundry Creditors"), 23};
    pay.all = false;
    ASSERT_TRUE(fill_pending_bills(pay, shop.file(), shop.dir.path()).outcome.ok);
    read_report();

    auto db = shop.open();
    // Compares the listing in two ways: with open_bills_agree, which is given the rule's types and
    // party side, and with the rows of the report.
    const auto check = [&](BillSet set, qint64 party) {
        qb::testing::ListedBills listed;
        std::map<std::pair<QString, qint64>, QString> with_due;
        for (const OpenBill& b : open_bills(*db, set, party)) {
            listed[{b.type, b.vno}] = b.balance();
            // The first map takes every listed bill, this one only those with a due date, since
            // the reports leave out the others.
            if (b.due.isValid())
                with_due[{b.type, 0}] +=
                    b.bill_no + QStringLiteral("=") + b.balance().to_text2() + QStringLiteral(" ");
        }
        const SettlementRule& rule = settlement_rule(set);
        EXPECT_TRUE(
            qb::testing::open_bills_agree(*db, rule.types, rule.party_debited, party, listed));
        // The report's rows in their order are the listing's (both by due date).
        EXPECT_EQ(reported[party], with_due) << party;
    };
    // Each party is checked against the list of its own side: customers as receivables, the
    // supplier as payable.
    for (qint64 c : customers) check(BillSet::Receivable, c);
    check(BillSet::Payable, shop.supplier);
}
