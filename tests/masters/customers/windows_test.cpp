// The customer, care, type, doctor and employee windows: keys, lists and messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "core/messages.h"
#include "core/window_rights.h"
#include "masters/customers.h"
#include "masters/customers_text.h"
#include "masters/staff.h"
#include "masters/ui/Pre_mod.h"
#include "masters/ui/cus_care.h"
#include "masters/ui/cust.h"
#include "masters/ui/doctors.h"
#include "masters/ui/emp_add.h"
#include "masters/ui/mod_cus.h"
#include "support/shop.h"
#include "ui/date_box.h"
#include "ui/window_registry.h"

using namespace qb::masters::people;
namespace ctext = qb::masters::ctext;
namespace msg = qb::msg;

namespace {

// Finds a widget by its object name, such as "Text1(0)". A name that is not found is reported, but
// the null pointer is still returned, so a caller that uses it at once crashes after the message.
template <class W>
W* child(QWidget* w, const char* name) {
    W* c = w->findChild<W*>(QString::fromLatin1(name));
    EXPECT_TRUE(c) << name;
    return c;
}

// Shows the window and gives a field the focus for typing.
void show_and_focus(QWidget* w, QWidget* field) {
    // The window is shown and made active before the field asks for the focus, because a field has
    // the keyboard focus only while its window is active. Running the events then lets the change
    // take effect before keys are sent.
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    field->setFocus();
    QApplication::processEvents();
}

// Shared ground for the window tests. A new fixture is built for each test, so each starts with
// its own shop and its own script, in which the messages raised by the windows are read back.
class WindowsTest : public ::testing::Test {
  protected:
    qb::testing::Shop shop;
    msg::Script script;

    void add_type(const QString& name) {
        // ASSERT leaves just this helper when it fails; the calling test goes on without the type.
        ASSERT_TRUE(add_customer_type(shop.file(), name, {}).done);
    }
    // Returns the new customer's code, which the care tests use as the id of his rows in listings.
    // The type need not exist: a customer of a type that was never added is stored too.
    qint64 add_member(const QString& name, const QString& type) {
        Customer c;
        c.name = name;
        c.type = type;
        c.dt2 = QDate(2024, 6, 1);
        return add_customer(shop.file(), c).code;
    }
};

}  // namespace

TEST_F(WindowsTest, EveryWindowIsRegisteredUnderItsName) {
    // The loop uses EXPECT, so one run reports each name that is missing from the registry.
    for (const char* name : {"cust", "mod_cus", "cust_list", "cus_care", "pre", "Pre_mod",
                             "doctors", "doctors_mod", "emp_add", "emp_mod"})
        EXPECT_TRUE(qb::ui::has_window(QString::fromLatin1(name))) << name;
}

TEST_F(WindowsTest, CustomerBoxesTurnQuotesIntoBackQuotesAndCapitaliseNamesButNotEMail) {
    add_type(QStringLiteral("RETAIL"));
    auto w = std::make_unique<cust>();
    QLineEdit* name = child<QLineEdit>(w.get(), "Text1(0)");
    QLineEdit* mail = child<QLineEdit>(w.get(), "Text1(6)");
    show_and_focus(w.get(), name);
    // Typed key by key, so the box sees each character as it would from a user. The apostrophe and
    // the semicolon both become back quotes. The r at the start and the d after the space are
    // raised, while the s and the x that follow a back quote stay small.
    QTest::keyClicks(name, QStringLiteral("ravi d'souza;x"));
    EXPECT_EQ(name->text(), QStringLiteral("Ravi D`souza`x"));
    mail->setFocus();
    QTest::keyClicks(mail, QStringLiteral("ravi.k@mail.com"));
    EXPECT_EQ(mail->text(), QStringLiteral("ravi.k@mail.com"));

    // The one type on file is chosen and a date is given, because a save without a type is
    // refused.
    child<QComboBox>(w.get(), "Combo3")->setCurrentIndex(0);
    child<qb::ui::DateBox>(w.get(), "med2")->set_date(QDate(2024, 6, 1));
    w->save();
    // A save that succeeds raises no message; the emptied name box and the type combo back at -1
    // are what show it.
    EXPECT_TRUE(script.shown().empty());
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(child<QComboBox>(w.get(), "Combo3")->currentIndex(), -1);
    const auto names = customer_names(shop.file());
    ASSERT_EQ(names.size(), 1u);
    // The address is read back from the stored customer, which shows that the save as well as the
    // box left its case alone.
    EXPECT_EQ(load_customer(shop.file(), names[0].code)->e_mail, QStringLiteral("ravi.k@mail.com"));
}

TEST_F(WindowsTest, CustomerWindowWithoutTypesSaysSoAndSaveRefuses) {
    auto w = std::make_unique<cust>();
    // The message comes from building the window, before any of its methods is called.
    EXPECT_EQ(script.last().text, ctext::kNoCustomerTypes);
    EXPECT_EQ(script.last().title, ctext::kTitleNotFoundBlankStop);
    // Name and date are both filled, so neither of them can be the reason for the refusal below.
    child<QLineEdit>(w.get(), "Text1(0)")->setText(QStringLiteral("Ravi"));
    child<qb::ui::DateBox>(w.get(), "med2")->set_date(QDate(2024, 6, 1));
    w->save();
    EXPECT_EQ(script.last().text, ctext::kInvalidData);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM customers")), 0);
}

TEST_F(WindowsTest, ModifyShowsTheOldNameUntilRefreshAndAMissingTypeLoadsUnchosen) {
    add_type(QStringLiteral("RETAIL"));
    add_member(QStringLiteral("Ravi"), QStringLiteral("RETAIL"));
    // GONE was never added as a type, so this customer refers to one that the window cannot offer.
    add_member(QStringLiteral("Asha"), QStringLiteral("GONE"));
    auto w = std::make_unique<mod_cus>();
    auto* list = child<QComboBox>(w.get(), "Combo2");
    auto* type = child<QComboBox>(w.get(), "Combo3");
    ASSERT_EQ(list->count(), 2);

    // The entry is looked up by its text, so the test does not depend on the order of the list.
    list->setCurrentIndex(list->findText(QStringLiteral("Asha")));
    w->load();
    EXPECT_EQ(child<QLineEdit>(w.get(), "Text1(0)")->text(), QStringLiteral("Asha"));
    // An unknown type leaves the combo at -1 instead of falling on the first entry, which would
    // change the customer's type unnoticed at the next save. The save that follows is refused
    // until a type is picked.
    EXPECT_EQ(type->currentIndex(), -1);
    w->save();
    EXPECT_EQ(script.last().text, ctext::kInvalidSelection);

    list->setCurrentIndex(list->findText(QStringLiteral("Ravi")));
    w->load();
    EXPECT_EQ(type->currentText(), QStringLiteral("RETAIL"));
    child<QLineEdit>(w.get(), "Text1(0)")->setText(QStringLiteral("Ravi Kumar"));
    // Drops the refusal recorded above, so that an empty script afterwards speaks for the second
    // save alone.
    script.clear();
    w->save();
    EXPECT_TRUE(script.shown().empty());
    // The save changes the stored name but not the entry in the list; refresh_list reads the names
    // again.
    EXPECT_EQ(list->findText(QStringLiteral("Ravi Kumar")), -1);
    w->refresh_list();
    EXPECT_GE(list->findText(QStringLiteral("Ravi Kumar")), 0);
}

TEST_F(WindowsTest, CareWindowResetsOnEscWithACustomerLoadedAndClosesOnTheNext) {
    const qint64 ravi = add_member(QStringLiteral("Ravi"), QStringLiteral("RETAIL"));
    const qint64 crocin = shop.add_product(QStringLiteral("Crocin"), QStringLiteral("10"));
    ASSERT_TRUE(
        add_care_row(shop.file(), ravi, crocin, QStringLiteral("2"), QStringLiteral("5")).done);
    // The window is a plain pointer because it deletes itself when it closes; a unique_ptr would
    // delete it a second time. The QPointer turns null at that moment and so tells whether the
    // window is still there.
    auto* w = new cus_care;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<cus_care> alive(w);
    auto* customers = child<QComboBox>(w, "Combo1");
    auto* products = child<QComboBox>(w, "Combo2");
    auto* grid = child<QTableWidget>(w, "g1");

    // ADD with no customer chosen writes nothing.
    products->setCurrentIndex(0);
    child<QLineEdit>(w, "Text1")->setText(QStringLiteral("1"));
    child<QLineEdit>(w, "Text8")->setText(QStringLiteral("3"));
    w->add();
    EXPECT_EQ(script.last().text, ctext::kSelectCustomer);
    // The one row is the one added at the start, so the refused add wrote nothing.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM listings")), 1);

    customers->setCurrentIndex(0);
    w->get_details();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Crocin"));
    // While a customer's rows are loaded the combo is locked, so the choice cannot drift away from
    // the rows in the grid.
    EXPECT_FALSE(customers->isEnabled());
    // No box is filled again here: the product and the two numbers left from the refused add are
    // used, so a refusal must not clear them.
    w->add();
    ASSERT_EQ(grid->rowCount(), 2);
    // A row just added shows the product with its second value, "Crocin >> 10", whereas the row
    // loaded by get_details shows the name alone.
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("Crocin >> 10"));
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM listings WHERE id = ?"), {ravi}), 2);

    show_and_focus(w, products);
    // With a customer loaded, the first Esc empties the grid and frees the combo but leaves the
    // window open.
    QTest::keyClick(products, Qt::Key_Escape);
    // ASSERT, since the lines below use the window through its raw pointer.
    ASSERT_TRUE(alive);
    EXPECT_TRUE(customers->isEnabled());
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_TRUE(child<QLineEdit>(w, "Text2")->text().isEmpty());
    // Nothing is loaded any more, so this Esc closes the window. The deletion waits in the event
    // queue, and the events have to run before the pointer can turn null.
    QTest::keyClick(customers, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(alive);
}

TEST_F(WindowsTest, CareWindowOpensTheCustomerWindowsOnlyByTheirRights) {
    struct Case {
        QStringList allowed;
    };
    // The three cases allow neither window, cust alone and mod_cus alone, so each button is seen
    // both open and barred while the other differs or agrees.
    const Case cases[] = {{{}}, {{QStringLiteral("cust")}}, {{QStringLiteral("mod_cus")}}};
    for (const Case& c : cases) {
        // The rule lets all other windows through, so that only the two under test vary. It holds
        // a reference to the loop's case and must be replaced before the cases go out of scope,
        // which the last line of the test does.
        qb::set_window_rights([&c](const QString& w) {
            return (w != QStringLiteral("cust") && w != QStringLiteral("mod_cus")) ||
                   c.allowed.contains(w);
        });
        // A new window is built for each case after the rights are set, so its buttons start from
        // the rights of that case.
        auto w = std::make_unique<cus_care>();
        for (const auto& [button, window] :
             {std::pair{"Command5", "cust"}, {"Command6", "mod_cus"}}) {
            const QString name = QString::fromLatin1(window);
            auto* b = child<QPushButton>(w.get(), button);
            EXPECT_EQ(b->isEnabled(), c.allowed.contains(name)) << button;
            // The click is sent to a disabled button as well, to show that it opens nothing.
            QTest::mouseClick(b, Qt::LeftButton);
            QApplication::processEvents();
            QWidget* opened = nullptr;
            // The click hands back no pointer, so the opened window is looked for by object name
            // among the visible top-level windows.
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->objectName() == name && t->isVisible()) opened = t;
            EXPECT_EQ(opened != nullptr, c.allowed.contains(name)) << button;
            // Closed at once, or the search in the next case could find this window and take it
            // for a new one.
            if (opened) opened->close();
        }
    }
    // The rights rule is shared by the whole program, so it is opened up again for the tests that
    // run later.
    qb::set_window_rights([](const QString&) { return true; });
}

TEST_F(WindowsTest, DelInTheCareGridRemovesTheRowFromTableAndGrid) {
    const qint64 ravi = add_member(QStringLiteral("Ravi"), QStringLiteral("RETAIL"));
    const qint64 crocin = shop.add_product(QStringLiteral("Crocin"), QStringLiteral("10"));
    ASSERT_TRUE(
        add_care_row(shop.file(), ravi, crocin, QStringLiteral("2"), QStringLiteral("5")).done);
    auto w = std::make_unique<cus_care>();
    child<QComboBox>(w.get(), "Combo1")->setCurrentIndex(0);
    w->get_details();
    auto* grid = child<QTableWidget>(w.get(), "g1");
    show_and_focus(w.get(), grid);
    // Makes the first row current, as Delete acts on the current row of the grid.
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM listings")), 0);
}

TEST_F(WindowsTest, TypeModifyWindowWithNoTypesSaysNothingToModify) {
    auto w = std::make_unique<Pre_mod>();
    EXPECT_EQ(script.last().text, ctext::kNothingToModify);
    EXPECT_EQ(script.last().title, ctext::kTitleNotFound);
}

TEST_F(WindowsTest, DoctorSaveWithNothingChosenIsRefusedAndKeepsTheBoxes) {
    // One doctor is on file, so the refusal comes from choosing nothing and not from an empty
    // list.
    ASSERT_TRUE(add_doctor(shop.file(), {QStringLiteral("RAO"), {}, {}, {}}).done);
    auto w = std::make_unique<doctors_mod>();
    auto* name = child<QLineEdit>(w.get(), "Text1");
    name->setText(QStringLiteral("Mehta"));
    w->save();
    EXPECT_EQ(script.last().text, ctext::kInvalidSelection);
    // The refusal leaves the typed name in its box, and the stored name is unchanged.
    EXPECT_EQ(name->text(), QStringLiteral("Mehta"));
    EXPECT_EQ(doctor_names(shop.file()), QStringList{QStringLiteral("RAO")});
}

TEST_F(WindowsTest, AddingAnEmployeeTellsHisSalesManNumber) {
    auto w = std::make_unique<emp_add>();
    // isHidden tells a box that was hidden on purpose; the window has not been shown yet, so
    // isVisible would be false for all its boxes.
    EXPECT_TRUE(child<qb::ui::DateBox>(w.get(), "med2")->isHidden());
    child<QLineEdit>(w.get(), "Text1")->setText(QStringLiteral("Anil"));
    child<QLineEdit>(w.get(), "Text7")->setText(QStringLiteral("9000"));
    child<qb::ui::DateBox>(w.get(), "Med1")->set_date(QDate(2024, 4, 1));
    w->save();
    const auto names = employee_names(shop.file());
    ASSERT_EQ(names.size(), 1u);
    // The number told to the user is the code under which the employee was stored, joined to the
    // fixed text.
    EXPECT_EQ(script.last().text, ctext::kSalesManId + QString::number(names[0].code));
    EXPECT_EQ(script.last().title, ctext::kTitleInformation);
    EXPECT_TRUE(child<QLineEdit>(w.get(), "Text1")->text().isEmpty());
}

// A key as a display delivers it: the press to the field with the focus, the
// release to whichever field has the focus once the press is handled.
static void type_key(Qt::Key key, const QString& text = {}) {
    QTest::sendKeyEvent(QTest::KeyAction::Press, QApplication::focusWidget(), key, text,
                        Qt::NoModifier);
    // Runs the focus changes that the press has queued, so that the release below asks for the
    // focus again and may reach another field.
    QApplication::processEvents();
    QTest::sendKeyEvent(QTest::KeyAction::Release, QApplication::focusWidget(), key, text,
                        Qt::NoModifier);
    QApplication::processEvents();
}

static void type_text(const QString& s) {
    // For letters and digits the Qt key value equals the code of the upper-case character, so u
    // gives Key_U, while the text sent along keeps the case as typed.
    for (QChar c : s) type_key(static_cast<Qt::Key>(c.toUpper().unicode()), QString(c));
}

TEST_F(WindowsTest, EnterMovesOnThroughEditableCombosAndIntoTheDateBoxFromItsStart) {
    add_type(QStringLiteral("RETAIL"));
    auto w = std::make_unique<cust>();
    QComboBox* city = w->findChild<QComboBox*>(QStringLiteral("Combo2"));
    auto* state = child<QComboBox>(w.get(), "Combo1");
    ASSERT_TRUE(city && state);
    show_and_focus(w.get(), city);
    type_text(QStringLiteral("Pune"));

    type_key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), state);
    type_text(QStringLiteral("MH"));
    type_key(Qt::Key_Return);
    // Moving on with Enter must leave the typed text in place, neither dropped nor swapped for an
    // entry of the list.
    EXPECT_EQ(city->currentText(), QStringLiteral("Pune"));
    EXPECT_EQ(state->currentText(), QStringLiteral("MH"));
    // On through the boxes to the date box, where digits fill it from its first place.
    auto* date = w->findChild<qb::ui::DateBox*>();
    ASSERT_TRUE(date);
    // Ten presses at most, so that a chain which never reaches the date box fails at the next
    // check instead of looping for ever.
    for (int i = 0; i < 10 && QApplication::focusWidget() != date; ++i) type_key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), date);
    // Only digits are typed; the box supplies the slashes, and 010126 becomes 01/01/26.
    type_text(QStringLiteral("010126"));
    EXPECT_EQ(date->text(), QStringLiteral("01/01/26"));
    // A refused date: the focus comes back with the text selected, and typing replaces it.
    date->setText(QStringLiteral("31/02/26"));
    child<QLineEdit>(w.get(), "Text1(0)")->setText(QStringLiteral("Ravi"));
    child<QPushButton>(w.get(), "Command1")->click();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(date->selectedText(), QStringLiteral("31/02/26"));
    type_text(QStringLiteral("280226"));
    EXPECT_EQ(date->text(), QStringLiteral("28/02/26"));
}
