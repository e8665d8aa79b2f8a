// The list of unfinished entries.

#include "shell/unfinished_entries.h"

#include <gtest/gtest.h>

#include "admin_fixture.h"
#include "shell/admin_text.h"

namespace qb::shell {
namespace {

using testing::AdminCompany;

// One row the list should hold, in order. An empty user or kind means the list is expected to show
// that field blank, not to drop the row. The stock flag is false for a row from bills and true for
// one from inventory.
struct Expected {
    int serial;
    const char* user;
    const char* kind;
    qint64 srno;
    bool stock;
};

// Rows are compared by position, so order is tested as well as content. The size is asserted
// before the loop because got.rows is indexed up to want.size(). An ASSERT here leaves only this
// helper, so the calling test still runs its remaining lines.
void expect_rows(const UnfinishedEntries& got, const std::vector<Expected>& want) {
    ASSERT_TRUE(got.outcome.ok) << got.outcome.message.text.toStdString();
    ASSERT_EQ(got.rows.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const UnfinishedEntry& r = got.rows[i];
        EXPECT_EQ(r.serial, want[i].serial) << i;
        EXPECT_EQ(r.user_name, QString::fromLatin1(want[i].user)) << i;
        EXPECT_EQ(r.kind, QString::fromLatin1(want[i].kind)) << i;
        EXPECT_EQ(r.srno, want[i].srno) << i;
        EXPECT_EQ(r.stock, want[i].stock) << i;
    }
}

TEST(UnfinishedEntriesTest, ListsBillsThenStockDocumentsByUserWithTheirKinds) {
    AdminCompany c;
    const qint64 ravi = c.add(QStringLiteral("Ravi"));
    const qint64 asha = c.add(QStringLiteral("Asha"));
    auto bill = [&](qint64 srno, qint64 user, int op) {
        c.exec("INSERT INTO bills (srno, userid, op) VALUES (?, ?, ?)", {srno, user, op});
    };
    auto stock = [&](qint64 srno, qint64 user, int op) {
        c.exec("INSERT INTO inventory (srno, usercode, op) VALUES (?, ?, ?)", {srno, user, op});
    };
    bill(7, ravi, 1);
    bill(7, ravi, 1);  // a second line of the same bill
    bill(7, asha, 1);  // the same bill keyed by two users
    bill(9, 1, 5);     // a kit bill
    bill(4, asha, 9);  // an unknown kind
    bill(0, ravi, 2);  // saved: not listed
    bill(3, 77, 3);    // a user who no longer exists
    stock(5, asha, 0);
    stock(6, ravi, 4);
    stock(8, ravi, 2);  // an unknown kind
    stock(0, ravi, 1);  // saved

    // Seven bill lines give five rows: the repeated line of bill 7 for Ravi folds into one, and
    // srno 0 drops out. Bill 7 still appears twice, once per user. Ravi was added before Asha and
    // comes first, so users are not in name order; within a user the lower srno leads, as with
    // Asha's 4 before 7. Serials start again at 1 for the stock rows.
    expect_rows(list_unfinished_entries(c.file), {{1, "SUPER", "Kit Bill", 9, false},
                                                  {2, "Ravi", "Cash Bill", 7, false},
                                                  {3, "Asha", "", 4, false},
                                                  {4, "Asha", "Cash Bill", 7, false},
                                                  {5, "", "Credit Sales", 3, false},
                                                  {1, "Ravi", "Delivery Note", 6, true},
                                                  {2, "Ravi", "", 8, true},
                                                  {3, "Asha", "Purchase", 5, true}});
}

TEST(UnfinishedEntriesTest, StockDocumentsAloneAreNumberedFromOne) {
    AdminCompany c;
    // Both rows sit in one statement with srno 3 ahead of 2, yet the list must put 2 first.
    c.exec("INSERT INTO inventory (srno, usercode, op) VALUES (3, 1, 1), (2, 1, 3)");
    c.exec("INSERT INTO bills (srno, userid, op) VALUES (0, 1, 1)");
    expect_rows(list_unfinished_entries(c.file),
                {{1, "SUPER", "Credit Note", 2, true}, {2, "SUPER", "Opening Stock", 3, true}});
    c.exec("DELETE FROM inventory");
    const UnfinishedEntries none = list_unfinished_entries(c.file);
    // An empty list counts as a failed outcome with its own message, so callers must look at the
    // outcome and not just at the rows. The saved bill with srno 0 is still in the file and does
    // not count.
    EXPECT_TRUE(none.rows.empty());
    EXPECT_FALSE(none.outcome.ok);
    EXPECT_EQ(none.outcome.message.text, shell::admin_text::kNoUnfinished);
}

// The same op means different things in the two tables: 1 is a cash bill in bills but opening
// stock in inventory, and 0 has a kind only as stock. An op without a kind gives an empty string,
// never an error.
TEST(UnfinishedEntriesTest, KindsOfEveryOp) {
    struct Case {
        qint64 op;
        const char* bill;
        const char* stock;
    } cases[] = {{-1, "", ""},
                 {0, "", "Purchase"},
                 {1, "Cash Bill", "Opening Stock"},
                 {2, "Counter Sales", ""},
                 {3, "Credit Sales", "Credit Note"},
                 {4, "Debit Note", "Delivery Note"},
                 {5, "Kit Bill", "Delivery Note"},
                 {6, "", "Delivery Note"}};
    for (const Case& k : cases) {
        EXPECT_EQ(bill_kind(k.op), QString::fromLatin1(k.bill)) << k.op;
        EXPECT_EQ(stock_kind(k.op), QString::fromLatin1(k.stock)) << k.op;
    }
}

}  // namespace
}  // namespace qb::shell
