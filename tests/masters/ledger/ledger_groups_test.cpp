// The tree of ledger groups: what a new or changed group inherits, and what
// is refused.
#include "masters/ledger_groups.h"

#include <gtest/gtest.h>

#include "ledger_fixture.h"
#include "masters/ledger_codes.h"
#include "masters/ledger_text.h"

using namespace qb::masters;
namespace t = qb::masters::ledger_text;

namespace {

class LedgerGroups : public qb::testing::LedgerFixture {
  protected:
    // Expects success, so it is only for groups a test needs to exist. Refusals are checked by
    // calling add_group directly. The code returned is what the delete test later hands to
    // delete_group.
    qint64 add(const QString& name, const QString& under, bool eff_pl = false) {
        const LedgerOutcome o = add_group(file, {name, under, 0, eff_pl});
        EXPECT_TRUE(o.ok) << qPrintable(name + u' ' + o.message.text);
        return o.code;
    }
    qint64 code_of(const QString& name) { return group(name).integer(QStringLiteral("code")); }
    // Both groups are looked up by name first, so each must already exist. Where add() gives the
    // parent by name and leaves the code 0, this leaves the name empty and gives the parent's
    // code.
    LedgerOutcome modify(const QString& name, const QString& new_name, const QString& under,
                         bool eff_pl = false) {
        return modify_group(file, code_of(name), {new_name, QString(), code_of(under), eff_pl});
    }
};

TEST_F(LedgerGroups, ANewGroupInheritsTypeRootAndGrossProfitFromWhereItIsPut) {
    // Gives the Town Suppliers case a parent that is not a fixed group. That case expects d_type
    // to be Local Suppliers but Parent to be grp_suppliers: d_type names the group directly above,
    // while Parent carries the root code handed down through every level.
    add(QStringLiteral("Local Suppliers"), QStringLiteral("Sundry Creditors"));
    struct Case {
        const char* name;
        const char* under;
        bool ticked;
        const char* p_type;
        int parent;
        bool eff_pl;
    } cases[] = {
        {"Shop Income", "Income", true, "Income", 3, true},
        {"Shop Assets", "Asset", true, "Asset", 1, false},  // the box is not shown under Asset
        {"Town Suppliers", "Local Suppliers", false, "Liabilities", grp_suppliers, false},
        {"Freight", "Direct Expenses", true, "Expense", 29, true},
        {"Staff Welfare", "Indirect Expenses", false, "Expense", 30, false},
        {"Hospital Parties", "Sundry Debtors", false, "Asset", grp_credit_customers, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 code =
            add(QString::fromLatin1(c.name), QString::fromLatin1(c.under), c.ticked);
        // Codes up to last_fixed_group_code belong to the built-in groups, which the modify window
        // does not offer, so a new group has to land above them.
        EXPECT_GT(code, last_fixed_group_code);
        const auto g = group(QString::fromLatin1(c.name));
        EXPECT_EQ(g.text(QStringLiteral("d_type")), QString::fromLatin1(c.under));
        EXPECT_EQ(g.text(QStringLiteral("p_type")), QString::fromLatin1(c.p_type));
        EXPECT_EQ(g.integer(QStringLiteral("Parent")), c.parent);
        EXPECT_EQ(g.yes(QStringLiteral("eff_PL_act")), c.eff_pl);
    }
}

TEST_F(LedgerGroups, AddRefusesEmptyEntriesDuplicatesAndReservedParents) {
    // Three blanks count as an empty name, and "sundry DEBTORS" collides with Sundry Debtors
    // because names are compared without regard to case. The focus tells which box is at fault:
    // Name for an empty or taken name, Under for a parent that is empty, reserved or unknown.
    struct Case {
        const char* name;
        const char* under;
        QString text;
        QString title;
        LedgerFocus focus;
    } cases[] = {
        {"", "Asset", t::kInvalidData, {}, LedgerFocus::Name},
        {"   ", "Asset", t::kInvalidData, {}, LedgerFocus::Name},
        {"Shop", "", t::kInvalidData, {}, LedgerFocus::Under},
        {"sundry DEBTORS", "Asset", t::kDuplicateGroup, t::kTitleInvalidData, LedgerFocus::Name},
        {"Shop", "Register Accounts", t::kInvalidData, {}, LedgerFocus::Under},
        {"Shop", "No Such Group", t::kInvalidData, {}, LedgerFocus::Under},
    };
    // Counted before the refusals, so the last check shows that none of them left a row behind,
    // however many groups the template holds.
    const qint64 before =
        open()->scalar(QStringLiteral("SELECT count(*) FROM ledger_grps")).toLongLong();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LedgerOutcome o =
            add_group(file, {QString::fromLatin1(c.name), QString::fromLatin1(c.under), 0, false});
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.message.text, c.text);
        EXPECT_EQ(o.message.title, c.title);
        EXPECT_EQ(o.focus, c.focus);
    }
    EXPECT_EQ(open()->scalar(QStringLiteral("SELECT count(*) FROM ledger_grps")).toLongLong(),
              before);
}

TEST_F(LedgerGroups, RenamingAndMovingCarryTheLinkRootAndTypeToEveryGroupBelow) {
    // Builds three levels, Shop Costs, Repairs and Roof. Roof is two steps below the group being
    // changed, so an update that reached only direct children would fail the checks after the
    // move.
    add(QStringLiteral("Shop Costs"), QStringLiteral("Indirect Expenses"));
    add(QStringLiteral("Repairs"), QStringLiteral("Shop Costs"));
    add(QStringLiteral("Roof"), QStringLiteral("Repairs"));

    // Renamed: the group below still hangs under it.
    ASSERT_TRUE(modify(QStringLiteral("Shop Costs"), QStringLiteral("Store Costs"),
                       QStringLiteral("Indirect Expenses"))
                    .ok);
    // A group points to its parent by name, in d_type. A rename must therefore rewrite d_type in
    // the groups directly below, or they would hang under a name that no longer exists.
    EXPECT_EQ(group(QStringLiteral("Repairs")).text(QStringLiteral("d_type")),
              QStringLiteral("Store Costs"));

    // Moved under another root: the whole subtree follows.
    ASSERT_TRUE(modify(QStringLiteral("Store Costs"), QStringLiteral("Store Costs"),
                       QStringLiteral("Sundry Debtors"), true)
                    .ok);
    // All three start with root 30 and type Expense, taken from Indirect Expenses. After the move
    // each must show the root and type of Sundry Debtors, including the two that were not named in
    // the call.
    for (const char* name : {"Store Costs", "Repairs", "Roof"}) {
        SCOPED_TRACE(name);
        const auto g = group(QString::fromLatin1(name));
        EXPECT_EQ(g.integer(QStringLiteral("Parent")), grp_credit_customers);
        EXPECT_EQ(g.text(QStringLiteral("p_type")), QStringLiteral("Asset"));
    }
    EXPECT_EQ(group(QStringLiteral("Store Costs")).text(QStringLiteral("d_type")),
              QStringLiteral("Sundry Debtors"));
    // The move passed the tick as true, but the group now lies under an Asset root, where the flag
    // is stored as false.
    EXPECT_FALSE(group(QStringLiteral("Store Costs")).yes(QStringLiteral("eff_PL_act")));
    // Moving a group changes its own d_type only. The links inside the subtree stay as they were,
    // so Roof is still under Repairs.
    EXPECT_EQ(group(QStringLiteral("Roof")).text(QStringLiteral("d_type")),
              QStringLiteral("Repairs"));
}

TEST_F(LedgerGroups, ModifyStoresTheGrossProfitTickAsGiven) {
    // Starts ticked, so the false read back at the end can only come from the modify call.
    add(QStringLiteral("Freight"), QStringLiteral("Direct Expenses"), true);
    ASSERT_TRUE(modify(QStringLiteral("Freight"), QStringLiteral("Freight"),
                       QStringLiteral("Direct Expenses"), false)
                    .ok);
    EXPECT_FALSE(group(QStringLiteral("Freight")).yes(QStringLiteral("eff_PL_act")));
}

TEST_F(LedgerGroups, ModifyRefusesCyclesDuplicatesAndFixedGroups) {
    add(QStringLiteral("Shop Costs"), QStringLiteral("Indirect Expenses"));
    add(QStringLiteral("Repairs"), QStringLiteral("Shop Costs"));
    add(QStringLiteral("Roof"), QStringLiteral("Repairs"));
    // The first three rows would close a loop: Shop Costs under itself, under its grandchild Roof
    // and under its child Repairs. Output VAT is a reserved parent. Indirect Expenses is a fixed
    // group, so the focus goes to Select, the choice of group, and not to a box for the new
    // values.
    struct Case {
        const char* group;
        const char* new_name;
        const char* under;
        QString text;
        LedgerFocus focus;
    } cases[] = {
        {"Shop Costs", "Shop Costs", "Shop Costs", t::kInvalidData, LedgerFocus::Under},
        {"Shop Costs", "Shop Costs", "Roof", t::kInvalidData, LedgerFocus::Under},
        {"Shop Costs", "Shop Costs", "Repairs", t::kInvalidData, LedgerFocus::Under},
        {"Shop Costs", "Shop Costs", "Output VAT", t::kInvalidData, LedgerFocus::Under},
        {"Shop Costs", " ", "Asset", t::kInvalidData, LedgerFocus::Name},
        {"Repairs", "capital ACCOUNT", "Shop Costs", t::kDuplicateGroup, LedgerFocus::Name},
        {"Indirect Expenses", "Other Costs", "Expense", t::kInvalidGroupSelection,
         LedgerFocus::Select},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.under);
        const LedgerOutcome o =
            modify(QString::fromLatin1(c.group), QString::fromLatin1(c.new_name),
                   QString::fromLatin1(c.under));
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.message.text, c.text);
        EXPECT_EQ(o.focus, c.focus);
    }
    // Shop Costs was the target of five refused changes, so its parent link shows whether any of
    // them was partly stored.
    EXPECT_EQ(group(QStringLiteral("Shop Costs")).text(QStringLiteral("d_type")),
              QStringLiteral("Indirect Expenses"));
    // The same duplicate text has another title here than when adding: kTitleRegret for a change,
    // kTitleInvalidData for a new group.
    EXPECT_EQ(modify(QStringLiteral("Repairs"), QStringLiteral("Capital Account"),
                     QStringLiteral("Shop Costs"))
                  .message.title,
              t::kTitleRegret);
}

TEST_F(LedgerGroups, DeleteRefusesGroupsWithAccountsOrSubgroupsAndFixedGroups) {
    const qint64 costs = add(QStringLiteral("Shop Costs"), QStringLiteral("Indirect Expenses"));
    const qint64 repairs = add(QStringLiteral("Repairs"), QStringLiteral("Shop Costs"));
    const qint64 used = add(QStringLiteral("Rents"), QStringLiteral("Indirect Expenses"));
    // An account belongs to a group through Type, which holds the group's code. This one row is
    // enough to make Rents undeletable.
    exec(QStringLiteral("INSERT INTO ledger_acts (code, Name, Type) VALUES (90, 'SHOP RENT', ?)"),
         {used});
    // Rents is held by its account and Shop Costs by its subgroup Repairs. Code 30 is a fixed
    // group, and 0 gets the same answer as a selection that cannot be deleted.
    struct Case {
        qint64 code;
        QString text;
    } cases[] = {
        {used, t::kGroupHasAccounts},
        {costs, t::kGroupHasSubgroups},
        {30, t::kInvalidGroupSelection},
        {0, t::kInvalidGroupSelection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The check and the deletion must refuse with the same text, so delete_group has to apply
        // the rules itself and not depend on an earlier call to check_group_delete.
        EXPECT_EQ(check_group_delete(file, c.code).message.text, c.text);
        EXPECT_EQ(delete_group(file, c.code).message.text, c.text);
    }
    EXPECT_EQ(check_group_delete(file, used).message.title, t::kTitleRegretDeletion);
    // The order matters: Shop Costs was refused above while Repairs was under it, and can go only
    // once Repairs is deleted.
    EXPECT_TRUE(delete_group(file, repairs).ok);
    EXPECT_TRUE(delete_group(file, costs).ok);
    EXPECT_EQ(open()
                  ->scalar(QStringLiteral("SELECT count(*) FROM ledger_grps WHERE code IN (?, ?)"),
                           {costs, repairs})
                  .toLongLong(),
              0);
}

// A plain TEST without the fixture: describe_under and choose_under work from the group passed in,
// so no company file is needed.
TEST(LedgerGroupChoice, DescriptionAndPendingTypeFollowTheChosenEntry) {
    const LedgerGroup income{
        3, QStringLiteral("Income"), QStringLiteral("Income"), QStringLiteral("Income"), 3, false};
    const LedgerGroup asset{
        1, QStringLiteral("Asset"), QStringLiteral("Asset"), QStringLiteral("Asset"), 1, false};
    // Sales Accounts lies under Income but has its own code, 27, as root, not Income's 3. Groups
    // put below such a group take its code as their root, as Freight does with 29.
    const LedgerGroup sales{27,
                            QStringLiteral("Sales Accounts"),
                            QStringLiteral("Income"),
                            QStringLiteral("Income"),
                            27,
                            true};
    const LedgerGroup local{95,
                            QStringLiteral("Local Suppliers"),
                            QStringLiteral("Sundry Creditors"),
                            QStringLiteral("Liabilities"),
                            23,
                            false};
    const LedgerGroup freight{96,
                              QStringLiteral("Freight"),
                              QStringLiteral("Direct Expenses"),
                              QStringLiteral("Expense"),
                              29,
                              true};
    // Choosing a primary type decides whether the box is shown and leaves the tick alone. Choosing
    // any other group does the reverse: the tick takes that group's own flag, so Sales Accounts
    // gives true and Local Suppliers false. The gross profit line is filled for Income and Expense
    // and empty for Asset and Liabilities.
    struct Case {
        LedgerGroup g;
        QString line1, line2, pending;
        std::optional<bool> show;  // nullopt: the box keeps whether it is shown
        std::optional<bool> tick;
    } cases[] = {
        {income, "Under Primary type Income", "Affects gross profit : No", "Income", true,
         std::nullopt},
        {asset, "Under Primary type Asset", "", "Asset", false, std::nullopt},
        {sales, "Under Primary type Income", "Affects gross profit : Yes", "Income", std::nullopt,
         true},
        {local, "Under Group type Sundry Creditors", "", "Liabilities", std::nullopt, false},
        {freight, "Under Group type Direct Expenses", "Affects gross profit : Yes", "Expense",
         std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.g.name));
        const GroupDescription d = describe_under(c.g);
        EXPECT_EQ(d.line1, c.line1);
        EXPECT_EQ(d.line2, c.line2);
        const auto choice = choose_under(c.g);
        // ASSERT and not EXPECT, because the next lines dereference the choice.
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->pending_type, c.pending);
        EXPECT_EQ(choice->show_box, c.show);
        EXPECT_EQ(choice->tick, c.tick);
    }
    // With nothing chosen the description is blank and there is no choice to apply, so callers
    // must test the result before using it.
    EXPECT_EQ(describe_under(std::nullopt).line1, QString());
    EXPECT_FALSE(choose_under(std::nullopt));
}

}  // namespace
