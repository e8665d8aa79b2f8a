// The pending-bills reports: which bills the fill writes for a choice and a
// due date, its checks and messages, the report it runs, and two layouts.
#include <gtest/gtest.h>

#include "core/program_dir.h"
#include "voucher_shop.h"
#include "vouchers/pending_bills.h"

using namespace qb::vouchers;
using qb::testing::Posting;
using qb::testing::VoucherShop;

namespace {

// Customers in three areas (one with an apostrophe, one with none), a
// supplier whose area no customer has, and a supplier in a subgroup.
struct Ledger {
    // Declared first because the members below are initialised from it, in order of declaration.
    VoucherShop shop;
    qint64 arun = shop.party;
    qint64 bala = shop.add_account(QStringLiteral("Bala Stores"), 24, QStringLiteral("Erode"));
    qint64 chitra = shop.add_account(QStringLiteral("Chitra"), 24);
    qint64 drug_group = 0;
    qint64 medi = 0;
    // Builds one set of books that the tests below share in shape, each with its own copy. The
    // accounts are made in the order arun, bala, chitra, and the supplier before medi; the
    // expected rows follow that order.
    Ledger() {
        // Sets lzone directly. The area is bound as a parameter, so O'Neil Road needs no quoting.
        const auto area = [&](qint64 code, const char* a) {
            shop.exec(QStringLiteral("UPDATE ledger_acts SET lzone = ? WHERE code = ?"),
                      {QString::fromLatin1(a), code});
        };
        area(arun, "North");
        area(bala, "O'Neil Road");
        // A dash stands for no area: Chitra is reached through ALL, and the area list does not
        // offer the dash.
        area(chitra, "-");
        area(shop.supplier, "South");
        // A group under 23, the supplier root. It must be found both by itself, as 500, and as
        // part of everything below 23.
        shop.exec(
            QStringLiteral("INSERT INTO ledger_grps (code, Name, Parent) VALUES "
                           "(500, 'Drug Suppliers', 23)"));
        drug_group = 500;
        // Added after the group row that it belongs to, which is why medi and drug_group are
        // filled in here and not at their declarations.
        medi = shop.add_account(QStringLiteral("Medi Dist"), drug_group, QStringLiteral("Madurai"));
        const qint64 cash = shop.cash;
        // Due on 10/06/26, with 400 received on 01/07/26.
        shop.post({"SR", 1, arun, 3, "1000", "101", QDate(2026, 6, 10)});
        // Tied to the bill by number 1 and type SR, which leaves 1000 - 400 = 600. Its date lies
        // after the first cut-off used below, yet the balance must already be 600.
        shop.post({"RV", 50, cash, arun, "400", "101", {}, 1, "SR", "0", QDate(2026, 7, 1)});
        // Due a day later.
        shop.post({"SR", 2, arun, 3, "500", "102", QDate(2026, 6, 11)});
        // A credit bill's sales entry: no due date, never in the report.
        shop.post({"SR", 3, arun, 3, "700", "103"});
        shop.post({"SR", 4, bala, 3, "300", "104", QDate(2026, 6, 1)});
        shop.post({"SR", 5, chitra, 3, "200", "105", QDate(2026, 6, 1)});
        // Supplier bills: the MRP total in add2_amt is no addition.
        shop.post({"PR", 6, 12, shop.supplier, "2000", "P6", QDate(2026, 6, 1), 0, {}, "700"});
        // Leaves 2000 - 500 = 1500 on P6. Had the 700 of the bill been added, the balance would
        // come out as 2200.
        shop.post({"PV", 51, shop.supplier, cash, "500", "P6", {}, 6, "PR"});
        // A credit note crediting a supplier is money owed to him, so it belongs among the
        // payables beside the purchase bills.
        shop.post({"CN", 7, 3, medi, "250", "C7", QDate(2026, 5, 20)});
    }
    // The text "ALL" is what sets the flag, not the code, because areas come with code 0 too.
    // Receivables are chosen by the area's text, payables by the group's code.
    PendingRequest request(Pending which, const QString& chosen, qint64 code,
                           const char* due) const {
        PendingRequest r;
        r.which = which;
        r.chosen = qb::Choice{chosen, code};
        r.all = chosen == QStringLiteral("ALL");
        r.due_text = QString::fromLatin1(due);
        return r;
    }
    // The scratch rows as "act:num:balance", by account and number.
    QStringList scratch_rows() const {
        // Opened afresh on each call, so it reads what the latest fill left. A fill must have run
        // before, since that is what writes the rows.
        auto db = qb::db::Database::open(qb::scratch_db_path(shop.dir.path(), qb::ScratchDb::Temp),
                                         qb::db::OpenMode::Shared);
        QStringList out;
        for (const auto& r : db->query(QStringLiteral("SELECT * FROM bills ORDER BY act, num")))
            out << QStringLiteral("%1:%2:%3")
                       .arg(r.integer(QStringLiteral("act")))
                       .arg(r.text(QStringLiteral("num")),
                            r.currency(QStringLiteral("balamount")).to_text2());
        return out;
    }
    // Gives an expected row the same form as scratch_rows, with the balance as text to two
    // decimals, so "600.00" and not "600".
    QString row(qint64 act, const char* num, const char* balance) const {
        return QStringLiteral("%1:%2:%3")
            .arg(act)
            .arg(QString::fromLatin1(num), QString::fromLatin1(balance));
    }
};

}  // namespace

// The cases run one after the other on one ledger and one scratch database, so each also proves
// that the fill clears the rows of the case before it. "South" comes after a case that wrote a row
// and still expects none.
TEST(PendingBills, WritesTheOpenBillsDueByTheDateOfEveryAccountInTheChoice) {
    Ledger l;
    // Meant for a choice without any customer. A choice whose accounts merely have nothing due, as
    // in the last case, succeeds with no rows and no message.
    const QString none = QStringLiteral("NO ACCOUNTS FOUND IN SELECTED ZONE.");
    struct Case {
        const char* what;
        PendingRequest request;
        // Listed by account code and then bill number, as scratch_rows sorts them; another order
        // would fail though the bills were right.
        QStringList rows;
        QString message;
    } cases[] = {
        {"ALL: every customer, whatever the area; a later receipt counts; none without due date",
         l.request(Pending::Receivables, "ALL", 0, "10/06/26"),
         {l.row(l.arun, "101", "600.00"), l.row(l.bala, "104", "300.00"),
          l.row(l.chitra, "105", "200.00")},
         {}},
        {"a day later the next bill is due",
         l.request(Pending::Receivables, "ALL", 0, "11/06/26"),
         {l.row(l.arun, "101", "600.00"), l.row(l.arun, "102", "500.00"),
          l.row(l.bala, "104", "300.00"), l.row(l.chitra, "105", "200.00")},
         {}},
        {"one area",
         l.request(Pending::Receivables, "North", 0, "31/12/26"),
         {l.row(l.arun, "101", "600.00"), l.row(l.arun, "102", "500.00")},
         {}},
        {"an area with an apostrophe",
         l.request(Pending::Receivables, "O'Neil Road", 0, "31/12/26"),
         {l.row(l.bala, "104", "300.00")},
         {}},
        {"an area only a supplier has",
         l.request(Pending::Receivables, "South", 0, "31/12/26"),
         {},
         none},
        {"the supplier root: every supplier, purchase bills and credit notes",
         l.request(Pending::Payables, "Sundry Creditors", 23, "31/12/26"),
         {l.row(l.shop.supplier, "P6", "1500.00"), l.row(l.medi, "C7", "250.00")},
         {}},
        {"a subgroup: its own accounts",
         l.request(Pending::Payables, "Drug Suppliers", 500, "31/12/26"),
         {l.row(l.medi, "C7", "250.00")},
         {}},
        {"before any due date",
         l.request(Pending::Payables, "Sundry Creditors", 23, "01/01/26"),
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first path is the books to read, the second the directory where the scratch database
        // lies.
        const PendingResult res = fill_pending_bills(c.request, l.shop.file(), l.shop.dir.path());
        EXPECT_EQ(res.outcome.message.text, c.message);
        EXPECT_EQ(res.outcome.ok, c.message.isEmpty());
        EXPECT_EQ(l.scratch_rows(), c.rows);
    }
}

// First the two refusals, then what a successful fill hands to the report: layout, destination,
// formulas and data file.
TEST(PendingBills, ChecksTheChoiceAndTheDateAndNamesTheLayoutAndTitle) {
    Ledger l;
    PendingRequest r = l.request(Pending::Receivables, "ALL", 0, "05/04/26");
    // The request still has all set to true from "ALL". The refusal must come from the missing
    // choice, whatever that flag says.
    r.chosen.reset();
    auto res = fill_pending_bills(r, l.shop.file(), l.shop.dir.path());
    EXPECT_EQ(res.outcome.message.text, QStringLiteral("SELECT GROUP FROM LIST."));
    EXPECT_EQ(res.outcome.message.title, QStringLiteral("Quorbel : INVALID SELECTION."));
    EXPECT_EQ(res.outcome.message.icon, qb::msg::Icon::Question);
    EXPECT_EQ(res.outcome.focus, PendingField::Group);
    r = l.request(Pending::Receivables, "ALL", 0, "__/__/__");
    res = fill_pending_bills(r, l.shop.file(), l.shop.dir.path());
    EXPECT_EQ(res.outcome.message.text, QStringLiteral("INVALID DATE."));
    EXPECT_EQ(res.outcome.focus, PendingField::Date);

    // The layout name is put together from three choices: pen or pay for the side, _sum for a
    // summary, _v for Screen. Preview and Printer use the names without _v and differ in the
    // destination, 0 or 1.
    struct Case {
        Pending which;
        const char* chosen;
        bool summary;
        Display display;
        const char* layout;
        int destination;
        const char* hd;
    } cases[] = {
        {Pending::Receivables, "O'Neil Road", true, Display::Screen, "pen_bills_sum_v.rpt", 0,
         "hd='List Of Pending Bills Of O''Neil Road With Due Date <= 05/04/26  Summary'"},
        {Pending::Receivables, "ALL", false, Display::Preview, "pen_bills.rpt", 0,
         "hd='List Of Pending Bills Of ALL With Due Date <= 05/04/26 Grouped By Area, Name.'"},
        {Pending::Payables, "Sundry Creditors", false, Display::Screen, "pay_bills_v.rpt", 0,
         "hd='List Of Pending Bills Of Sundry Creditors With Due Date <= 05/04/26 Grouped By "
         "Name.'"},
        {Pending::Payables, "Sundry Creditors", true, Display::Printer, "pay_bills_sum.rpt", 1,
         "hd='List Of Pending Bills Of Sundry Creditors With Due Date <= 05/04/26  Summary'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // Payables need the group's code, 23 for the root; areas go by their text and take 0.
        r = l.request(c.which, QString::fromLatin1(c.chosen), c.which == Pending::Payables ? 23 : 0,
                      "05/04/26");
        r.summary = c.summary;
        r.display = c.display;
        res = fill_pending_bills(r, l.shop.file(), l.shop.dir.path());
        // The earliest due date in the ledger is 20/05/26, after 05/04/26, so these fills write no
        // rows. Naming the layout and title must not depend on having any.
        ASSERT_TRUE(res.outcome.ok);
        EXPECT_EQ(res.run.layout, QString::fromLatin1(c.layout));
        EXPECT_EQ(res.run.destination, c.destination);
        EXPECT_EQ(res.run.formulas.at(0), QString::fromLatin1(c.hd));
        // The second formula is set for payables and must be absent for receivables, not merely
        // empty.
        EXPECT_EQ(res.run.formulas.count(1), c.which == Pending::Payables ? 1u : 0u);
        EXPECT_EQ(res.run.data_files.at(1), l.shop.file());
    }
}

TEST(PendingBills, TheListsOfferTheAreasOrTheSupplierGroups) {
    Ledger l;
    const auto rec = pending_lists(Pending::Receivables, l.shop.file());
    QStringList texts;
    for (const auto& e : rec.entries) texts << e.text;
    // South is offered although a supplier alone has it, which is how a user can reach the "no
    // accounts" message. The dash of Chitra is left out.
    EXPECT_EQ(texts, (QStringList{"ALL", "North", "O'Neil Road", "South"}));
    const auto pay = pending_lists(Pending::Payables, l.shop.file());
    // Checked before indexing. The list holds the root and the group below it, sorted by name, so
    // 500 comes before 23.
    ASSERT_EQ(pay.entries.size(), 2u);
    EXPECT_EQ(pay.entries[0], (qb::Choice{QStringLiteral("Drug Suppliers"), 500}));
    EXPECT_EQ(pay.entries[1], (qb::Choice{QStringLiteral("Sundry Creditors"), 23}));
}

TEST(PendingBills, TheLayoutsPrintThePartiesAndTheirTotals) {
    Ledger l;
    l.shop.copy_layouts();
    // Set before the first render, because the golden texts contain this line and would otherwise
    // change from day to day.
    qb::report::set_print_date(QDate(2027, 1, 5));  // the printed-on line
    // Every layout of the family renders; two are compared with their golden text.
    for (const bool pay : {false, true})
        for (const bool summary : {false, true})
            for (const Display display : {Display::Preview, Display::Screen}) {
                PendingRequest r =
                    l.request(pay ? Pending::Payables : Pending::Receivables,
                              pay ? "Sundry Creditors" : "ALL", pay ? 23 : 0, "31/12/26");
                r.summary = summary;
                r.display = display;
                const PendingResult res = fill_pending_bills(r, l.shop.file(), l.shop.dir.path());
                ASSERT_TRUE(res.outcome.ok);
                SCOPED_TRACE(qPrintable(res.run.layout));
                // A new control for each layout, so that the second formula of one run cannot
                // linger in the next.
                qb::report::ReportControl control;
                prepare_pending(control, res.run);
                QString error;
                const auto doc = qb::report::render(control, &error);
                ASSERT_TRUE(doc) << qPrintable(error);
                // By 31/12/26 the receivables are bills 101, 102, 104 and 105, the payables P6 and
                // C7. Bill 103 has no due date and stays out.
                EXPECT_EQ(doc->records, pay ? 2 : 4);
                // The part before the first dot: pen_bills.rpt gives pen_bills. The Screen form
                // gives pen_bills_v, so each golden text is compared once.
                const QString name = res.run.layout.section(u'.', 0, 0);
                if (name == QStringLiteral("pen_bills") || name == QStringLiteral("pay_bills_sum"))
                    qb::testing::expect_golden(name + QStringLiteral(".txt"),
                                               qb::report::to_text(*doc));
                if (qEnvironmentVariableIsSet("QB_KEEP_PDF"))
                    qb::report::write_pdf(
                        *doc, qEnvironmentVariable("QB_KEEP_PDF") + name + QStringLiteral(".pdf"));
            }
    // The print date is shared by the whole program, so the fixed day is withdrawn for the tests
    // that follow.
    qb::report::set_print_date(QDate());
}
