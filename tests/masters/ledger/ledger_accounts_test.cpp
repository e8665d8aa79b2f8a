// Ledger accounts: numbering, the opening balance's sign, the fields written
// for each kind of group, changes and the deletion refusals.
#include "masters/ledger_accounts.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <set>

#include "ledger_fixture.h"
#include "masters/ledger_codes.h"
#include "masters/ledger_groups.h"
#include "masters/ledger_text.h"

using namespace qb::masters;
namespace t = qb::masters::ledger_text;
using qb::Currency;

namespace {

// An entry with all its texts filled, whatever the group. What is later found in the table then
// shows which fields the group lets through, since a value that should have been dropped would be
// seen. Tests change single fields of it to build their cases.
AccountEntry filled(const QString& name, qint64 group) {
    AccountEntry e;
    e.name = name;
    e.group_code = group;
    e.opening = QStringLiteral("0");
    // The blanks around the value show that it is trimmed: the table is expected to hold TIN-1.
    e.tin = QStringLiteral(" TIN-1 ");
    e.cst = QStringLiteral("CST-1");
    e.address = QStringLiteral("Main Road");
    e.taluka = QStringLiteral("Haveli");
    e.city = QStringLiteral("Pune");
    e.state = QStringLiteral("Maharashtra");
    e.pin = QStringLiteral("411001");
    e.phone = QStringLiteral("2456");
    e.fax = QStringLiteral("2457");
    e.email = QStringLiteral("a@b.in");
    e.area = QStringLiteral("Camp");
    e.discount = QStringLiteral("5");
    e.contact = QStringLiteral("Ravi");
    e.licence1 = QStringLiteral("L1");
    e.licence2 = QStringLiteral("L2");
    e.credit_days = QStringLiteral("30");
    e.credit_amount = QStringLiteral("5000");
    // Ends up as the customer type of a party: RT when set, DL when not.
    e.retailer = true;
    // Set in each entry on purpose: adding stores it as false even so, while modifying a party
    // writes it.
    e.stop_billing = true;
    return e;
}

class LedgerAccounts : public qb::testing::LedgerFixture {
  protected:
    // A refusal is reported with its message text, but the code is returned all the same and the
    // test goes on, so later failures may follow from the first.
    qint64 add(const AccountEntry& e) {
        const LedgerOutcome o = add_account(file, e);
        EXPECT_TRUE(o.ok) << qPrintable(o.message.text);
        return o.code;
    }
    // The outcome is not checked here; a group that was refused shows up when the caller looks for
    // its code.
    qint64 add_group_under(const QString& name, const QString& under) {
        return add_group(file, {name, under, 0, false}).code;
    }
    // Counts the whole table, default accounts included, so tests compare with
    // last_default_account or with a count taken earlier.
    qint64 count() {
        return open()->scalar(QStringLiteral("SELECT count(*) FROM ledger_acts")).toLongLong();
    }
};

TEST_F(LedgerAccounts, ANewAccountTakesTheHighestCodePlusOne) {
    // In a new file the default accounts hold the highest code, last_default_account, so the first
    // account added gets the one after it.
    EXPECT_EQ(add(filled(QStringLiteral("Rent Of Godown"), 30)), last_default_account + 1);
    const qint64 b = add(filled(QStringLiteral("Tea Expenses"), 30));
    const qint64 c = add(filled(QStringLiteral("Water Bill"), 30));
    // The three accounts hold the default's last code plus 1, 2 and 3. With the middle one gone
    // the highest is still plus 3, so the next gets plus 4 and the code of the deleted account is
    // not given out again.
    exec(QStringLiteral("DELETE FROM ledger_acts WHERE code = ?"), {b});
    EXPECT_EQ(add(filled(QStringLiteral("Snacks"), 30)), c + 1);  // the gap stays

    // With no row left there is no highest code, and numbering starts at 1.
    exec(QStringLiteral("DELETE FROM ledger_acts"));
    EXPECT_EQ(add(filled(QStringLiteral("First"), 30)), 1);
}

TEST_F(LedgerAccounts, TwoStationsAddingAtOnceNeverShareACode) {
    const int per_station = 25;
    QProcess a, b;
    const QString helper = qb::testing::helper_path(QStringLiteral("ledger_adder"));
    a.start(helper, {file, QStringLiteral("Station A "), QString::number(per_station)});
    b.start(helper, {file, QStringLiteral("Station B "), QString::number(per_station)});
    // Waits without a time limit, as each station may have to stand back for the other.
    ASSERT_TRUE(a.waitForFinished(-1));
    ASSERT_TRUE(b.waitForFinished(-1));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().constData();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().constData();

    std::set<qint64> codes;
    for (QProcess* p : {&a, &b})
        for (const QByteArray& line : p->readAllStandardOutput().split('\n'))
            if (!line.isEmpty()) {
                // The set is shared by both outputs, so insert reports false for a code that came
                // up twice, be it within one station or across the two.
                EXPECT_TRUE(codes.insert(line.toLongLong()).second) << line.constData();
            }
    // Fifty different codes, the lowest at plus 1 and the highest at plus 50, leave no room for a
    // gap, so these three checks together prove an unbroken run. The row count then shows that
    // each code printed was stored.
    EXPECT_EQ(codes.size(), 2u * per_station);
    EXPECT_EQ(*codes.begin(), last_default_account + 1);
    EXPECT_EQ(*codes.rbegin(), last_default_account + 2 * per_station);
    EXPECT_EQ(count(), last_default_account + 2 * per_station);
}

TEST_F(LedgerAccounts, TheOpeningBalanceIsStoredNegativeForCredit) {
    // The text as typed, the side chosen and the value expected in the table. The amount is typed
    // without a sign and the side supplies it: 120.50 on the credit side is stored as -120.5. An
    // empty box counts as zero.
    struct Case {
        const char* typed;
        bool credit;
        double stored;
    } cases[] = {
        {"1500", true, -1500}, {"1500", false, 1500}, {"120.50", true, -120.5}, {"", false, 0}};
    // The opening date of a new account is not entered; it is expected to equal dt1 in the super
    // table.
    const QDate start = open()->scalar(QStringLiteral("SELECT dt1 FROM super")).toDate();
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case needs its own name, since a name already in use is refused.
        AccountEntry e = filled(QStringLiteral("Account %1").arg(++i), 30);
        e.opening = QString::fromLatin1(c.typed);
        e.credit = c.credit;
        // On a new account the three balance columns all start at the same signed opening amount.
        const auto row = account(add(e));
        for (const char* column : {"opbal", "cur_opbal", "closbal"})
            EXPECT_EQ(row.currency(QString::fromLatin1(column)), Currency::from_double(c.stored))
                << column;
        EXPECT_EQ(row.date(QStringLiteral("op_dt")), start);
    }
    // The way back to the screen: the sign moves into the side and the amount is shown without it,
    // with two decimals.
    const auto shown = opening_shown(Currency::from_double(-120.5));
    EXPECT_EQ(shown.amount, QStringLiteral("120.50"));
    EXPECT_EQ(shown.side, QStringLiteral("CR"));
    EXPECT_EQ(opening_shown(Currency::from_units(250)).side, QStringLiteral("DR"));
    // Zero has no sign to go by and is shown on the credit side.
    EXPECT_EQ(opening_shown(Currency{}).side, QStringLiteral("CR"));
}

TEST_F(LedgerAccounts, TheGroupsRootDecidesTheFieldKind) {
    // A group made under Sundry Debtors, to show that a kind is taken over from the parent and not
    // tied to fixed codes.
    const qint64 hospitals =
        add_group_under(QStringLiteral("Hospitals"), QStringLiteral("Sundry Debtors"));
    // This group hangs under 35, which has no fields of its own kind either, as the cases below
    // show.
    exec(
        QStringLiteral("INSERT INTO ledger_grps (Name, d_type, p_type, Parent) "
                       "VALUES ('Sales Columns', 'Register Accounts', 'Liabilities', 35)"));
    // Group codes with the kind expected for each. Bank, Party and None belong to the groups
    // listed with them and to groups below; 30, 27 and 1 stand for the rest and give Other.
    struct Case {
        qint64 code;
        FieldKind kind;
    } cases[] = {{26, FieldKind::Bank},  {37, FieldKind::Bank},  {38, FieldKind::Bank},
                 {24, FieldKind::Party}, {23, FieldKind::Party}, {hospitals, FieldKind::Party},
                 {25, FieldKind::None},  {35, FieldKind::None},  {30, FieldKind::Other},
                 {27, FieldKind::Other}, {1, FieldKind::Other}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto g = find_group(file, c.code);
        // ASSERT, because the group is dereferenced on the next line.
        ASSERT_TRUE(g);
        EXPECT_EQ(field_kind(*g), c.kind);
    }
    // Looked up by name, since the table gave this group its code when the row was inserted.
    EXPECT_EQ(field_kind(*find_group(file, QStringLiteral("Sales Columns"))), FieldKind::None);
}

TEST_F(LedgerAccounts, OnlyTheFieldsShownForTheGroupAreWritten) {
    exec(
        QStringLiteral("INSERT INTO ledger_grps (Name, d_type, p_type, Parent) "
                       "VALUES ('Sales Columns', 'Register Accounts', 'Liabilities', 35)"));
    const qint64 columns = find_group(file, QStringLiteral("Sales Columns"))->code;
    // An expense account with the register tick. It is marked with L like an account under the
    // register root, but it keeps its own name in addr1 and has no star in cst.
    AccountEntry ticked = filled(QStringLiteral("Sales Tax Column"), 30);
    ticked.register_tick = true;
    // The same party with the retailer tick off, so that the customer type must come out as DL.
    AccountEntry dealer = filled(QStringLiteral("Dealer Party"), 24);
    dealer.retailer = false;
    // What one entry leaves in the table. The entries are all filled alike, so the differences
    // come from the group and the ticks. A dash marks a field the group does not have; the plain
    // expense account instead gets empty texts in the first three columns.
    struct Case {
        AccountEntry entry;
        // kst, cst, addr1, addr2, city, State, e_mail, lzone, fax, cus_type
        QStringList texts;
        double disc;
        qint64 days;
    } cases[] = {
        {filled(QStringLiteral("Party One"), 24),
         {"TIN-1", "CST-1", "Main Road", "Haveli", "Pune", "Maharashtra", "a@b.in", "Camp", "2457",
          "RT"},
         5,
         30},
        {dealer,
         {"TIN-1", "CST-1", "Main Road", "Haveli", "Pune", "Maharashtra", "a@b.in", "Camp", "2457",
          "DL"},
         5,
         30},
        {filled(QStringLiteral("State Bank"), 26),
         {"TIN-1", "-", "Main Road", "Haveli", "Pune", "Maharashtra", "a@b.in", "-", "-", "-"},
         0,
         0},
        {filled(QStringLiteral("Petty Cash"), 25),
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-"},
         0,
         0},
        {filled(QStringLiteral("Tea Expenses"), 30),
         {"", "", "", "-", "-", "-", "-", "-", "-", "-"},
         0,
         0},
        {ticked, {"L", "-", "Sales Tax Column", "-", "-", "-", "-", "-", "-", "-"}, 0, 0},
        {filled(QStringLiteral("Column Nine"), columns),
         {"L", "*", "-", "-", "-", "-", "-", "-", "-", "-"},
         0,
         0},
    };
    // The order must match the texts of the cases, as the two lists are read side by side by
    // index.
    const QStringList columns_checked{"kst",   "cst",    "addr1", "addr2", "city",
                                      "State", "e_mail", "lzone", "fax",   "cus_type"};
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.entry.name));
        const auto row = account(add(c.entry));
        for (int i = 0; i < columns_checked.size(); ++i)
            EXPECT_EQ(row.text(columns_checked[i]), c.texts[i]) << qPrintable(columns_checked[i]);
        // The entries all ask for a discount of 5 and 30 days of credit, but only the two parties
        // keep them; the others store 0.
        EXPECT_EQ(row.real(QStringLiteral("disc")), c.disc);
        EXPECT_EQ(row.integer(QStringLiteral("credit_lmt_days")), c.days);
        // The tick was set in each entry, so false shows that adding an account does not take it
        // over.
        EXPECT_FALSE(row.yes(QStringLiteral("stop_billing")));
    }
}

TEST_F(LedgerAccounts, AddRefusesMissingEntriesAndDuplicates) {
    // An Area of blanks counts as missing for a party, just as an empty one does.
    AccountEntry no_area = filled(QStringLiteral("Party Two"), 24);
    no_area.area = QStringLiteral("  ");
    AccountEntry bank_no_area = filled(QStringLiteral("Bank Two"), 26);
    bank_no_area.area.clear();
    // Each case breaks one rule and names the message, the title and the field that should get the
    // focus. The name cash is already taken by a default account. Type 0 means none was chosen,
    // and 70 is a reserved one; both are refused with an empty title.
    struct Case {
        AccountEntry entry;
        QString text;
        QString title;
        LedgerFocus focus;
    } cases[] = {
        {filled(QString(), 30), t::kInvalidData, t::kTitleInvalidData, LedgerFocus::Name},
        {no_area, t::kInvalidData, t::kTitleInvalidData, LedgerFocus::Area},
        {filled(QStringLiteral("cash"), 30), t::kAccountExists, t::kTitleDuplicateData,
         LedgerFocus::Name},
        {filled(QStringLiteral("No Type"), 0), t::kInvalidDataStop, {}, LedgerFocus::AccountType},
        {filled(QStringLiteral("Reserved Type"), 70),
         t::kInvalidDataStop,
         {},
         LedgerFocus::AccountType},
    };
    const qint64 before = count();
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.entry.name));
        const LedgerOutcome o = add_account(file, c.entry);
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.message.text, c.text);
        EXPECT_EQ(o.message.title, c.title);
        EXPECT_EQ(o.focus, c.focus);
    }
    // None of the refusals may leave a row behind.
    EXPECT_EQ(count(), before);
    EXPECT_TRUE(add_account(file, bank_no_area).ok);  // a bank needs no Area
}

TEST_F(LedgerAccounts, AMoneyBoxRefusesWhatIsNotExactlyAnAmountAndStoresNothing) {
    const qint64 party = add(filled(QStringLiteral("Party Two"), 24));
    // Keeps the whole row as it was, so that it can be compared column by column after the refused
    // changes.
    const auto stored = account(party);
    const qint64 before = count();
    // One of the two amounts is bad in each case and the focus must land on that box. A thousands
    // comma is refused, not skipped. Sixteen nines are refused for size: counted in
    // ten-thousandths they come to about 10 to the power 20, beyond a 64-bit number. The texts are
    // UTF-16 so that digits of another script can be written.
    struct Case {
        const char16_t* opening;
        const char16_t* credit_amount;
        LedgerFocus focus;
    } cases[] = {
        {u"1,234.50", u"5000", LedgerFocus::Opening},
        {u"9999999999999999", u"5000", LedgerFocus::Opening},
        {u"\u0661\u0662", u"5000", LedgerFocus::Opening},  // Arabic-Indic digits
        {u"0", u"9999999999999999999999999", LedgerFocus::CreditAmount},
        {u"0", u"1,000", LedgerFocus::CreditAmount},
    };
    for (const Case& c : cases) {
        AccountEntry e = filled(QStringLiteral("Party Three"), 24);
        e.opening = QString::fromUtf16(c.opening);
        e.credit_amount = QString::fromUtf16(c.credit_amount);
        SCOPED_TRACE(qPrintable(e.opening + u' ' + e.credit_amount));
        // The entry is tried both as a new account and as a change to the existing party, and both
        // ways must refuse it alike.
        for (const LedgerOutcome& o : {add_account(file, e), modify_account(file, party, e)}) {
            EXPECT_FALSE(o.ok);
            EXPECT_EQ(o.message.text, t::kInvalidData);
            EXPECT_EQ(o.message.title, t::kTitleInvalidData);
            EXPECT_EQ(o.focus, c.focus);
        }
    }
    EXPECT_EQ(count(), before);
    const auto after = account(party);
    // Goes over all columns the row has, so a partial write by modify_account would be seen
    // wherever it fell.
    for (const QString& c : stored.names())
        EXPECT_EQ(after.value(c), stored.value(c)) << qPrintable(c);

    // The largest amount the books can still sum is stored as typed; the
    // largest the money type holds is refused, since no balance could add it.
    AccountEntry e = filled(QStringLiteral("Party Three"), 24);
    e.opening = QStringLiteral("999999999999.9999");
    e.credit = false;
    e.credit_amount = QStringLiteral("999999999999.9999");
    const auto row = account(add(e));
    // The money type counts in ten-thousandths, so 999999999999.9999 has the raw value
    // 9999999999999999, with no digit lost to rounding.
    EXPECT_EQ(row.currency(QStringLiteral("opbal")).raw(), 9999999999999999);
    EXPECT_EQ(row.currency(QStringLiteral("credit_lmt_amt")).raw(), 9999999999999999);
    e = filled(QStringLiteral("Party Four"), 25);
    // In ten-thousandths this is 9223372036854775807, the largest signed 64-bit number. It can be
    // held, but adding anything to it would overflow.
    e.opening = QStringLiteral("922337203685477.5807");
    const LedgerOutcome refused = add_account(file, e);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message.text, t::kInvalidData);
}

TEST_F(LedgerAccounts, ALockedAccountChangesOnlyItsOpeningBalance) {
    // Account 1 is one of the default accounts, and load_account reports it as locked.
    const auto before = account(1);
    // The entry differs in name, group and address as well, to show that these are passed over.
    AccountEntry e = filled(QStringLiteral("Renamed Cash"), 30);
    e.opening = QStringLiteral("250");
    e.credit = false;
    const AccountLoad load = load_account(file, 1);
    ASSERT_TRUE(load.account);
    EXPECT_TRUE(load.account->locked());
    // The change is reported as a success and not refused, although all but the opening balance
    // was ignored.
    ASSERT_TRUE(modify_account(file, 1, e).ok);
    const auto after = account(1);
    EXPECT_EQ(after.currency(QStringLiteral("opbal")), Currency::from_units(250));
    // All other columns must match, which includes cur_opbal and closbal: they do not follow the
    // new opening balance.
    for (const QString& c : before.names())
        if (c != QStringLiteral("opbal")) {
            EXPECT_EQ(after.value(c), before.value(c)) << qPrintable(c);
        }
}

TEST_F(LedgerAccounts, ModifyWritesTheShownFieldsAndResetsTheHiddenOnes) {
    const qint64 party = add(filled(QStringLiteral("Party One"), 24));
    // Moved to an expense group: the party fields go, the numbers and address stay.
    AccountEntry moved = filled(QStringLiteral("Party One"), 30);
    ASSERT_TRUE(modify_account(file, party, moved).ok);
    auto row = account(party);
    // The texts that belong to a party are reset to a dash, although the entry still carries
    // values for them.
    for (const char* c : {"addr2", "city", "State", "pin", "ph", "fax", "licence1", "licence2",
                          "lzone", "contact", "e_mail", "cus_type"})
        EXPECT_EQ(row.text(QString::fromLatin1(c)), QStringLiteral("-")) << c;
    // These three keep what the entry holds. That differs from adding an account under the same
    // group, where they are stored empty.
    EXPECT_EQ(row.text(QStringLiteral("kst")), QStringLiteral("TIN-1"));
    EXPECT_EQ(row.text(QStringLiteral("cst")), QStringLiteral("CST-1"));
    EXPECT_EQ(row.text(QStringLiteral("addr1")), QStringLiteral("Main Road"));
    // The numbers for discount and credit go back to zero, and the stop-billing mark is cleared
    // with them.
    EXPECT_EQ(row.real(QStringLiteral("disc")), 0);
    EXPECT_EQ(row.integer(QStringLiteral("credit_lmt_days")), 0);
    EXPECT_EQ(row.currency(QStringLiteral("credit_lmt_amt")), Currency{});
    EXPECT_FALSE(row.yes(QStringLiteral("stop_billing")));
    EXPECT_EQ(row.integer(QStringLiteral("Type")), 30);

    // A bank keeps its e-mail, which this window has no box for.
    const qint64 bank = add(filled(QStringLiteral("State Bank"), 26));
    AccountEntry bank_entry = filled(QStringLiteral("State Bank Of India"), 26);
    // An address other than the stored one, so that keeping the old value can be told from writing
    // the new one.
    bank_entry.email = QStringLiteral("other@x.in");
    bank_entry.credit = true;
    bank_entry.opening = QStringLiteral("99.5");
    ASSERT_TRUE(modify_account(file, bank, bank_entry).ok);
    row = account(bank);
    EXPECT_EQ(row.text(QStringLiteral("Name")), QStringLiteral("State Bank Of India"));
    EXPECT_EQ(row.text(QStringLiteral("e_mail")), QStringLiteral("a@b.in"));
    EXPECT_EQ(row.text(QStringLiteral("fax")), QStringLiteral("-"));
    // The credit side makes the typed 99.5 negative here too, as it does when an account is added.
    EXPECT_EQ(row.currency(QStringLiteral("opbal")), Currency::from_double(-99.5));

    // A party keeps its stop-billing tick.
    ASSERT_TRUE(modify_account(file, party, filled(QStringLiteral("Party One"), 24)).ok);
    EXPECT_TRUE(account(party).yes(QStringLiteral("stop_billing")));
    EXPECT_EQ(account(party).text(QStringLiteral("cus_type")), QStringLiteral("RT"));

    // Under a group of the register root the marks are set.
    exec(
        QStringLiteral("INSERT INTO ledger_grps (Name, d_type, p_type, Parent) "
                       "VALUES ('Sales Columns', 'Register Accounts', 'Liabilities', 35)"));
    // The kind again decides what is written: the tax numbers of the entry give way to the marks L
    // and *.
    ASSERT_TRUE(modify_account(file, party,
                               filled(QStringLiteral("Party One"),
                                      find_group(file, QStringLiteral("Sales Columns"))->code))
                    .ok);
    EXPECT_EQ(account(party).text(QStringLiteral("kst")), QStringLiteral("L"));
    EXPECT_EQ(account(party).text(QStringLiteral("cst")), QStringLiteral("*"));
}

TEST_F(LedgerAccounts, ModifyRefusesDuplicatesAndMissingEntries) {
    const qint64 party = add(filled(QStringLiteral("Party One"), 24));
    AccountEntry no_area = filled(QStringLiteral("Party One"), 24);
    no_area.area.clear();
    // One broken rule per case. Code 0 means no account was chosen and 999 has no row. Type 0
    // means no group was chosen, while 500 is a group that does not exist, and the two get
    // different messages. A duplicate name has its own text here, not the one used when adding.
    struct Case {
        qint64 code;
        AccountEntry entry;
        QString text;
        LedgerFocus focus;
    } cases[] = {
        {0, filled(QStringLiteral("Party One"), 24), t::kNoAccountSelected,
         LedgerFocus::AccountList},
        {party, filled(QStringLiteral("RENT"), 30), t::kLedgerAccountExists, LedgerFocus::Name},
        {party, no_area, t::kInvalidData, LedgerFocus::Area},
        {party, filled(QStringLiteral("  "), 30), t::kInvalidData, LedgerFocus::Name},
        {party, filled(QStringLiteral("Party One"), 0), t::kInvalidData, LedgerFocus::AccountType},
        {party, filled(QStringLiteral("Party One"), 500), t::kErrorSelectingGroup,
         LedgerFocus::AccountType},
        {999, filled(QStringLiteral("Gone"), 30), t::kUnableToTrace, LedgerFocus::AccountList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.entry.name));
        const LedgerOutcome o = modify_account(file, c.code, c.entry);
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.message.text, c.text);
        EXPECT_EQ(o.focus, c.focus);
    }
    // After all the refusals the party still has its first name and its first group.
    EXPECT_EQ(account(party).text(QStringLiteral("Name")), QStringLiteral("Party One"));
    EXPECT_EQ(account(party).integer(QStringLiteral("Type")), 24);
    // The name differs from the stored one only in case, and the match is the account itself, so
    // it is not taken for a duplicate.
    EXPECT_TRUE(modify_account(file, party, filled(QStringLiteral("party one"), 24)).ok);
}

TEST_F(LedgerAccounts, AnAccountInUseOrADefaultAccountIsNeverDeleted) {
    std::vector<qint64> codes;
    // Four of the parties are tied to one kind of record each; the fifth stays unused and must be
    // deletable.
    for (int i = 0; i < 5; ++i) codes.push_back(add(filled(QStringLiteral("Party %1").arg(i), 24)));
    // Each insert uses one account in a different place: the receiving side of a voucher, the
    // paying side, a bill and an inventory entry. Account 1 fills the other side of the vouchers,
    // as it is barred from deletion anyway.
    exec(QStringLiteral("INSERT INTO daybok (vouctype, recact, payact) VALUES ('R', ?, 1)"),
         {codes[0]});
    exec(QStringLiteral("INSERT INTO daybok (vouctype, recact, payact) VALUES ('P', 1, ?)"),
         {codes[1]});
    exec(QStringLiteral("INSERT INTO bills (code) VALUES (?)"), {codes[2]});
    exec(QStringLiteral("INSERT INTO inventory (sup_code) VALUES (?)"), {codes[3]});
    // The reason expected for each account. The default accounts are tried at both ends of their
    // range, 1 and last_default_account, to catch a limit that is off by one.
    struct Case {
        qint64 code;
        QString text;
        QString title;
    } cases[] = {
        {0, t::kNoAccountSelected, t::kTitleInvalidSelection},
        {1, t::kDefaultAccount, t::kTitleRegretOperation},
        {last_default_account, t::kDefaultAccount, t::kTitleRegretOperation},
        {codes[0], t::kUsedInAccounts, t::kTitleRegretStop},
        {codes[1], t::kUsedInRecords, t::kTitleRegretStop},
        {codes[2], t::kUsedInRecords, t::kTitleRegretStop},
        {codes[3], t::kUsedInInventory, t::kTitleRegretSpace},
    };
    const qint64 before = count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The check made before the question and the delete itself must give the same answer.
        // delete_account therefore tests the rules again and does not rely on an earlier check.
        for (const LedgerOutcome& o :
             {check_account_delete(file, c.code), delete_account(file, c.code)}) {
            EXPECT_FALSE(o.ok);
            EXPECT_EQ(o.message.text, c.text);
            EXPECT_EQ(o.message.title, c.title);
        }
    }
    EXPECT_EQ(count(), before);
    // The check alone removes nothing; the count falls by one only through the delete that
    // follows.
    EXPECT_TRUE(check_account_delete(file, codes[4]).ok);
    EXPECT_TRUE(delete_account(file, codes[4]).ok);
    EXPECT_EQ(count(), before - 1);
    // Gone while "PROCEED ?" was on screen: the question is asked, the delete
    // finds nothing to delete under the lock.
    EXPECT_TRUE(check_account_delete(file, 999).ok);
    const LedgerOutcome gone = delete_account(file, 999);
    EXPECT_FALSE(gone.ok);
    EXPECT_EQ(gone.message.text, t::kUnableToTrace);
    EXPECT_EQ(gone.message.title, t::kTitleDataNotFound);
}

TEST_F(LedgerAccounts, SimilarAccountsMatchAnyPartInAnyCase) {
    // One name has the searched letters at its start and the other after a back quote, so a match
    // at the start alone would miss this one.
    AccountEntry e = filled(QStringLiteral("O`Brien Traders"), 24);
    add(e);
    e = filled(QStringLiteral("Brij Medicals"), 24);
    e.city = QStringLiteral("Nashik");
    add(e);
    const SimilarAccounts s = similar_accounts(file, QStringLiteral("bri"));
    ASSERT_TRUE(s.outcome.ok);
    // Name and city are shown in capitals, the group as it is stored. The lines are sorted by
    // name: Brij comes first although it was added last.
    EXPECT_EQ(s.lines,
              QStringList({QStringLiteral("BRIJ MEDICALS >> NASHIK>> Under Sundry Debtors"),
                           QStringLiteral("O`BRIEN TRADERS >> PUNE>> Under Sundry Debtors")}));
    // Wildcard characters of SQL match only themselves.
    const QStringList percent = similar_accounts(file, QStringLiteral("%")).lines;
    // Neither of the accounts added here has a percent sign, so a default account must supply the
    // match; without one the loop below would check nothing.
    EXPECT_FALSE(percent.isEmpty());
    for (const QString& line : percent) EXPECT_TRUE(line.contains(u'%')) << qPrintable(line);
    // If the underscore stood for any character, this would find Brij Medicals.
    EXPECT_TRUE(similar_accounts(file, QStringLiteral("B_ij")).lines.isEmpty());
    // One account now points to a group that does not exist. The search as a whole then fails with
    // a message, although the other match still has its group.
    exec(QStringLiteral("UPDATE ledger_acts SET Type = 500 WHERE Name = 'Brij Medicals'"));
    EXPECT_EQ(similar_accounts(file, QStringLiteral("bri")).outcome.message.text,
              t::kRequiredDataNotTraced);
}

TEST_F(LedgerAccounts, ListsLeaveOutReservedGroupsAndUnsetValues) {
    AccountEntry e = filled(QStringLiteral("Party One"), 24);
    add(e);
    e = filled(QStringLiteral("Supplier One"), 23);
    // This area is stored with a supplier, in group 23, and must not turn up among the areas
    // offered.
    e.area = QStringLiteral("Supplier Area");
    add(e);
    // Two reps that differ in type; only the one marked SR is expected in the list.
    exec(QStringLiteral("INSERT INTO reps (name, type) VALUES ('Mohan', 'SR'), ('Guard', 'XX')"));
    const AccountLists l = read_account_lists(file);
    for (const CodedText& g : l.groups)
        EXPECT_FALSE(is_reserved_group(g.code)) << qPrintable(g.text);
    EXPECT_EQ(l.areas, QStringList{QStringLiteral("Camp")});
    // Both accounts are in Pune, so a single entry shows that repeated values are listed once.
    EXPECT_EQ(l.cities, QStringList{QStringLiteral("Pune")});
    EXPECT_EQ(l.states, QStringList{QStringLiteral("Maharashtra")});
    ASSERT_EQ(l.reps.size(), 1u);
    EXPECT_EQ(l.reps[0].text, QStringLiteral("Mohan"));
    // The list of accounts leaves nothing out: it is as long as the table, default accounts
    // included.
    EXPECT_EQ(l.accounts.size(), static_cast<size_t>(count()));
}

}  // namespace
