// The listing windows of the returns under the offscreen platform: their
// start state and lists, the frames each format opens, the date boxes'
// padding and refusals, and a Show of every window giving a PDF.
#include "returns/ui/listing_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/messages.h"
#include "core/module1.h"
#include "core/report/report_control.h"
#include "credit_shop.h"
#include "ui/date_box.h"
#include "ui/window_registry.h"

using namespace qb;

namespace {

// Opens the listing windows by their registered names, works their options and boxes, and reads
// the outcome from the widgets, the scripted messages, the report control or the PDF folder. The
// fixture fills a shop file and the shared module1() settings first, because the windows take
// their dates and lists from there on opening. A fixed financial year, 2026-27, makes the starting
// date predictable. Focus events are sent straight to a box, so the padding and colour checks do
// not depend on which window is active.
struct ListingWindowTest : ::testing::Test {
    qb::testing::CreditShop shop;
    msg::Script script;
    ListingWindowTest() {
        Module1& m = module1();
        m.data_file_path = shop.file();
        m.program_dir = shop.dir.path();
        m.fy_start = QDate(2026, 4, 1);
        m.fy_end = QDate(2027, 3, 31);
        shop.copy_layouts();
        // Both names hold an apostrophe, which would end an SQL string literal if a name were
        // pasted into a query. Listing D'Souza's notes therefore also exercises the quoting.
        shop.register_new(shop.vitamin, 2, QStringLiteral("D'Souza"));
        shop.add_supplier(QStringLiteral("O'Brien Pharma"));
    }
    // A destructor body runs before the members are destroyed, so windows a test left open are
    // closed while shop and script still exist. The cast leaves other top-level widgets alone.
    ~ListingWindowTest() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<returns::ListingWindow*>(w)) w->close();
        QApplication::processEvents();
    }
    QWidget* open(const char* name) {
        EXPECT_TRUE(ui::open_window(QString::fromLatin1(name), nullptr)) << name;
        // A closed window can linger among the top-level widgets under the same name, hence the
        // visibility test. The null returned when nothing matches is caught by the callers'
        // ASSERT_TRUE.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
        return nullptr;
    }
    template <typename T>
    static T* child(QWidget* w, const char* name) {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    // Runs the box's focus-out handling at once without moving the real focus. sendEvent()
    // delivers synchronously and does not take ownership, so the event can live on the stack.
    static void leave(QWidget* box) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
};

TEST_F(ListingWindowTest, TheCreditListingStartsWithTheYearAndTheHighestNumber) {
    QWidget* w = open("crnote_list");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Credit Note Listing"));
    // Three radio buttons can be checked together because they belong to separate exclusive
    // groups.
    EXPECT_TRUE(child<QRadioButton>(w, "Option2")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "Option3")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "Option8")->isChecked());
    EXPECT_EQ(child<QLineEdit>(w, "tex1")->text(), QStringLiteral("01/04/26"));
    EXPECT_EQ(child<QLineEdit>(w, "tex2")->text(),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yy")));
    EXPECT_EQ(child<QLineEdit>(w, "Text2")->text(), QStringLiteral("1"));
    auto* parties = child<QComboBox>(w, "Combo1");
    // Two entries are ALL and the one party with a credit note; the supplier added by the fixture
    // must not appear here.
    ASSERT_EQ(parties->count(), 2);
    EXPECT_EQ(parties->itemText(0), QStringLiteral("ALL"));
    EXPECT_EQ(parties->itemText(1), QStringLiteral("D'Souza"));
    EXPECT_EQ(child<QComboBox>(w, "Combo2")->itemText(0), QStringLiteral("ALL"));

    // Only the date range is open at start; each format opens its own frame.
    auto enabled = [&](const char* control) { return child<QWidget>(w, control)->isEnabled(); };
    // isEnabled() is false for a widget whose parent is disabled, so asking a box also tells
    // whether its frame is open.
    EXPECT_TRUE(enabled("tex1"));
    EXPECT_FALSE(enabled("Text1") || enabled("Combo1") || enabled("Combo2"));
    child<QRadioButton>(w, "Option1")->click();
    EXPECT_TRUE(enabled("Text1"));
    EXPECT_FALSE(enabled("tex1"));
    // At the start these same two options were checked and the dates were open. The clicks and
    // their order decide the result here, not just which options end up checked.
    child<QRadioButton>(w, "Option2")->click();
    child<QRadioButton>(w, "Option3")->click();  // Detail closes the dates
    EXPECT_FALSE(enabled("tex1"));
    // Something is chosen first, so that the index of -1 after Option5 shows the choice being
    // dropped.
    child<QComboBox>(w, "Combo2")->setCurrentIndex(1);
    child<QRadioButton>(w, "Option5")->click();  // Partywise clears the product
    EXPECT_TRUE(enabled("Combo1"));
    EXPECT_EQ(child<QComboBox>(w, "Combo2")->currentIndex(), -1);

    // Partywise with nothing chosen, then D'Souza on the printer.
    child<QPushButton>(w, "Command2")->click();
    EXPECT_EQ(script.last().text, QStringLiteral("INVALID SELECTION."));
    // Entry 0 is ALL, so 1 is D'Souza.
    parties->setCurrentIndex(1);
    child<QRadioButton>(w, "Option9")->click();
    script.clear();
    child<QPushButton>(w, "Command2")->click();
    // The cast is unchecked and holds only because the name opened above belongs to a
    // ListingWindow; report_control() is not reachable through QWidget.
    auto* listing = static_cast<returns::ListingWindow*>(w);
    EXPECT_EQ(listing->report_control().destination, report::kToPrinter);
    ASSERT_TRUE(listing->report_control().last_document());
    EXPECT_EQ(listing->report_control().last_document()->records, 2);
    EXPECT_EQ(listing->report_control().last_document()->layout,
              QStringLiteral("crn_list_par_det.qrb"));
}

TEST_F(ListingWindowTest, DateBoxesPadOneDigitPartsAndRefuseDay32) {
    for (const char* name : {"crnote_list", "vat_dbnote_list"}) {
        SCOPED_TRACE(name);
        QWidget* w = open(name);
        ASSERT_TRUE(w);
        auto* from = child<QLineEdit>(w, "tex1");
        // A part with one digit and a blank gets a leading zero, so "5 " becomes "05". setText()
        // alone raises no focus event, which is why leave() follows.
        from->setText(QStringLiteral("5 /3 /7 "));
        leave(from);
        EXPECT_EQ(from->text(), QStringLiteral("05/03/07"));
        from->setText(QStringLiteral("32/03/10"));
        // click() does not move the focus, so this refusal comes from pressing Show and not from
        // leaving the box.
        child<QPushButton>(w, "Command2")->click();
        EXPECT_EQ(script.last().text, QStringLiteral("INVALID DATE"));
        EXPECT_EQ(script.last().title, QStringLiteral("Quorbel : INVALID DATA"));
        w->close();
    }
}

TEST_F(ListingWindowTest, TheNumberBoxesTakeTheFocusColours) {
    QWidget* w = open("dbnote_list");
    ASSERT_TRUE(w);
    EXPECT_TRUE(child<QLineEdit>(w, "Text2")->text().isEmpty());  // not filled by the debit window
    auto* box = child<QLineEdit>(w, "Text1");
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(67, 151, 197));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::white));
    leave(box);
    // Asks only that the highlight is gone, without fixing the colour that replaces it.
    EXPECT_NE(box->palette().color(QPalette::Base), QColor(67, 151, 197));
}

TEST_F(ListingWindowTest, EveryWindowsShowGivesAPdf) {
    struct Case {
        const char* window;
        const char* show;
        const char* printer;  // the printer option; null: the window has none
        const char* list;     // a list whose first entry is chosen; null: none
    };
    const Case cases[] = {{"crnote_list", "Command2", "Option9", nullptr},
                          {"dbnote_list", "Command2", "Option9", nullptr},
                          {"vat_crnote_list", "Command2", "Option9", nullptr},
                          {"vat_dbnote_list", "Command2", "Option9", nullptr},
                          {"trn_note_list", "Command1", nullptr, nullptr},
                          {"dblist", "Command2", "Option8", "Combo1"},
                          {"deb_lis", "Command1", "Option3", "Combo1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* w = open(c.window);
        ASSERT_TRUE(w);
        // The windows name their date boxes either tex1 and tex2 or mtext1 and mtext2, so the
        // first name is probed before the box is fetched.
        auto* from = w->findChild<QLineEdit*>(QStringLiteral("tex1"))
                         ? child<QLineEdit>(w, "tex1")
                         : child<QLineEdit>(w, "mtext1");
        auto* to = w->findChild<QLineEdit*>(QStringLiteral("tex2")) ? child<QLineEdit>(w, "tex2")
                                                                    : child<QLineEdit>(w, "mtext2");
        from->setText(QStringLiteral("01/04/26"));
        to->setText(QStringLiteral("31/03/27"));
        if (c.printer) child<QRadioButton>(w, c.printer)->click();
        if (c.list) child<QComboBox>(w, c.list)->setCurrentIndex(0);
        // Drops whatever opening the window or setting its boxes may have shown, so the count of
        // one below belongs to Show alone.
        script.clear();
        child<QPushButton>(w, c.show)->click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("THE REPORT WAS SAVED AS")))
            << script.last().text.toStdString();
        w->close();
    }
    // One PDF for each of the seven rows of the table. The files need distinct names, as one
    // overwriting another would lower the count, and a row added to the table raises this number.
    EXPECT_EQ(QDir(report::print_folder()).entryList({QStringLiteral("*.pdf")}).size(), 7);
}

TEST_F(ListingWindowTest, DblistWithoutAccountsSaysSoAndRefusesShow) {
    // Must run before the window opens, because the account list is filled and the message shown
    // at that point.
    shop.open()->exec(QStringLiteral("DELETE FROM ledger_acts"));
    QWidget* w = open("dblist");
    ASSERT_TRUE(w);
    EXPECT_EQ(script.last().text, QStringLiteral("NO LEDGER ACCOUNTS CREATED."));
    EXPECT_EQ(script.last().title, QStringLiteral("Quorbel : DATA NOT TRACED"));
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->count(), 0);
    // With both dates valid, the refusal can only be about the empty list. Its text has no full
    // stop, unlike the one in the credit note listing.
    child<QLineEdit>(w, "tex1")->setText(QStringLiteral("01/04/26"));
    child<QLineEdit>(w, "tex2")->setText(QStringLiteral("31/03/27"));
    child<QPushButton>(w, "Command2")->click();
    EXPECT_EQ(script.last().text, QStringLiteral("INVALID SELECTION"));
    EXPECT_EQ(script.last().title, QStringLiteral("Quorbel : INFORMATION"));
}

}  // namespace
