// The voucher listing: its account list, its checks, the selection and title
// it builds, and what jv.qrb prints of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/window_registry.h"
#include "voucher_shop.h"
#include "vouchers/ui/jv_list.h"
#include "vouchers/voucher_listing.h"

using namespace qb::vouchers;
using qb::testing::Posting;
using qb::testing::Printed;
using qb::testing::VoucherShop;

// The request is the sole input: voucher_listing turns it into strings, and each string is
// compared to the character, since the report takes the selection as a formula.
TEST(VoucherListing, BuildsTheSelectionAndTitleOfTheRangeAndAccount) {
    struct Case {
        const char* type;
        // With all set, neither string mentions the account. Otherwise the code goes into the
        // selection and the text into the title, so 57 shows up as {daybok.recact}=57 while "Apex
        // Stores SALEM" is printed.
        bool all;
        qb::Choice account;
        // An account counts on either side of an entry, hence the or between recact and payact.
        // The brackets around it keep the type and the date range binding for both sides.
        const char* selection;
        const char* title;
    } cases[] = {
        {"JV",
         true,
         {QStringLiteral("  All  "), 0},
         "{daybok.vouctype}='JV' and {daybok.date} in Date (2005, 04, 01) to Date (2006, 03, 31)",
         "List Of Journal Vouchers From 01/04/05 To 31/03/06"},
        {"CN",
         false,
         {QStringLiteral("Apex Stores SALEM"), 57},
         "{daybok.vouctype}='CN' and({daybok.recact}=57 or {daybok.payact}=57) and "
         "{daybok.date} in Date (2005, 04, 01) to Date (2006, 03, 31)",
         "List Of Credit Vouchers Of Apex Stores SALEM From 01/04/05 To 31/03/06"},
        {"DN",
         false,
         {QStringLiteral("O'Hara -"), 8},
         "{daybok.vouctype}='DN' and({daybok.recact}=8 or {daybok.payact}=8) and "
         "{daybok.date} in Date (2005, 04, 01) to Date (2006, 03, 31)",
         "List Of Debit Vouchers Of O'Hara - From 01/04/05 To 31/03/06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ListingRequest r;
        r.type = QString::fromLatin1(c.type);
        r.all = c.all;
        r.account = c.account;
        r.from_text = QStringLiteral("01/04/05");
        r.to_text = QStringLiteral("31/03/06");
        const ListingRun run = voucher_listing(r);
        // A refused run has no selection to compare, so the test stops here.
        ASSERT_TRUE(run.outcome.ok);
        EXPECT_EQ(run.selection, QString::fromLatin1(c.selection));
        EXPECT_EQ(run.title, QString::fromLatin1(c.title));
        qb::report::ReportControl control;
        // The test creates no file x.qdt; the name is handed over and what is checked is the
        // formula.
        prepare_listing(control, run, QStringLiteral("x.qdt"));
        // The title as the named formula hd: an apostrophe stays inside the text.
        QString hd = QString::fromLatin1(c.title);
        // The formula's text stands between single quotes, so a lone apostrophe would end it
        // early: O'Hara becomes O''Hara.
        hd.replace(QStringLiteral("'"), QStringLiteral("''"));
        EXPECT_EQ(control.formulas.at(0), QStringLiteral("hd='") + hd + QStringLiteral("'"));
    }
    // The checks, in their order.
    struct Check {
        // Each row spoils one input and leaves the other two good, so the focus tells which check
        // refused. 31/02/06 has the right shape but is no calendar day; __/__/__ is the unfilled
        // mask.
        bool chosen;
        const char* from;
        const char* to;
        ListingField focus;
    } checks[] = {{false, "01/04/05", "31/03/06", ListingField::Account},
                  {true, "__/__/__", "31/03/06", ListingField::From},
                  {true, "01/04/05", "31/02/06", ListingField::To}};
    for (const Check& c : checks) {
        ListingRequest r;
        // Left out when nothing was chosen, so that "no account yet" stays distinct from the "All"
        // entry, which is a choice with code 0.
        if (c.chosen) r.account = qb::Choice{kListingAll, 0};
        r.from_text = QString::fromLatin1(c.from);
        r.to_text = QString::fromLatin1(c.to);
        const ListingRun run = voucher_listing(r);
        EXPECT_FALSE(run.outcome.ok);
        EXPECT_EQ(run.outcome.message.text, QStringLiteral("INVALID DATA"));
        EXPECT_EQ(run.outcome.message.title, QStringLiteral("Quorbel"));
        EXPECT_EQ(run.outcome.message.icon, qb::msg::Icon::None);
        // The three refusals share one text, title and icon; the focus alone separates them.
        EXPECT_EQ(run.outcome.focus, c.focus);
    }
}

TEST(VoucherListing, TheWindowListsTheVouchersOfBothEndDaysForOneAccount) {
    VoucherShop shop;
    shop.copy_layouts();
    // Added without a place, so the list shows a dash after the name. The lower-case initial is
    // for the sorting check below.
    const qint64 zeta = shop.add_account(QStringLiteral("zeta traders"), 24);
    // Journal vouchers on the first and last day and a day either side, a credit note.
    shop.post({"JV", 1, shop.party, shop.cash, "10", "-", {}, 0, {}, "0", QDate(2026, 4, 30)});
    shop.post({"JV", 2, shop.party, shop.cash, "20", "-", {}, 0, {}, "0", QDate(2026, 5, 1)});
    // Here the party is on the credit side, in voucher 2 on the debit side; the listing has to
    // find both.
    shop.post({"JV", 3, shop.cash, shop.party, "30", "-", {}, 0, {}, "0", QDate(2026, 5, 31)});
    // A second row of voucher 3 that does not touch the party. If rows were picked by voucher
    // instead of by account, the record count would be 3.
    shop.post({"JV", 3, shop.cash, zeta, "35", "-", {}, 0, {}, "0", QDate(2026, 5, 31)});
    shop.post({"JV", 4, shop.party, shop.cash, "40", "-", {}, 0, {}, "0", QDate(2026, 6, 1)});
    // Dated inside the range and on the party's account, so the voucher type is what keeps it out.
    shop.post({"CN", 5, shop.party, shop.cash, "50", "-", {}, 0, {}, "0", QDate(2026, 5, 10)});

    ASSERT_TRUE(qb::ui::open_window(QStringLiteral("jv_list"), nullptr));
    jv_list* w = nullptr;
    // open_window hands back no window to work with here, so the test looks for it among the
    // top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* j = qobject_cast<jv_list*>(top)) w = j;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Voucher Listings"));
    auto* combo1 = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
    ASSERT_GT(combo1->count(), 4);
    EXPECT_EQ(combo1->itemText(0), QStringLiteral("  All  "));
    // No entry is preselected, which is why the first click on Command1 below is refused.
    EXPECT_EQ(combo1->currentIndex(), -1);
    // Sorted by text after "  All  ": upper case before lower.
    EXPECT_EQ(combo1->itemText(combo1->count() - 1), QStringLiteral("zeta traders -"));
    // The test never touches the radio buttons, so the list printed later is of journal vouchers
    // by this starting choice.
    EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("Option3"))->isChecked());

    {
        // Must exist before the click so that it catches the message box; the block ends it before
        // the click that prints.
        qb::msg::Script boxes;
        w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("INVALID DATA"));
    }
    combo1->setCurrentIndex(combo1->findText(QStringLiteral("Arun Medicals SALEM")));
    w->findChild<QLineEdit*>(QStringLiteral("tex1"))->setText(QStringLiteral("01/05/26"));
    w->findChild<QLineEdit*>(QStringLiteral("tex2"))->setText(QStringLiteral("31/05/26"));
    // Has to be in place before the click, because it records what that click prints.
    Printed printed;
    w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    ASSERT_EQ(printed.texts.size(), 1u);
    EXPECT_EQ(printed.destinations[0], qb::report::kToPreview);
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("Command1"))->isEnabled());
    qb::testing::expect_golden(QStringLiteral("jv_list.txt"), printed.texts[0]);
    const auto* doc = &w->report().last_document().value();
    EXPECT_EQ(doc->records, 2);  // vouchers 2 and 3, the party's rows only
    // Set by hand to look at the result. The value is put straight before the file name, so it
    // needs its own trailing slash: out/ gives out/jv.pdf, out gives outjv.pdf.
    if (qEnvironmentVariableIsSet("QB_KEEP_PDF"))
        qb::report::write_pdf(*doc, qEnvironmentVariable("QB_KEEP_PDF") + QStringLiteral("jv.pdf"));
    w->close();
}
