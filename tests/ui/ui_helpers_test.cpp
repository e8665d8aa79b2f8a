// The shared window helpers under the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "core/module1.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/frm_wait.h"

using namespace qb::ui;

namespace {
// A small window with three fields in tab order, name, date and after, plus the label that shows
// hints. `w` is declared first because the other members are built as its children, and it deletes
// them when it goes.
struct Window {
    QWidget w;
    QLineEdit* name = new QLineEdit(&w);
    DateBox* date = new DateBox(&w);
    QLineEdit* after = new QLineEdit(&w);
    QLabel* hint = new QLabel(&w);
    EntryConventions* conv;
    Window() {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(name);
        l->addWidget(date);
        l->addWidget(after);
        l->addWidget(hint);
        set_hint(name, QStringLiteral("Enter the name (max 40)"));
        conv = new EntryConventions(&w, hint);
        w.show();
        // Qt gives the keyboard focus only within the active window, so without this wait the
        // hasFocus checks could fail by timing.
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};
}  // namespace

TEST(EntryConventions, FocusColoursHintAndEnterMovesOn) {
    Window win;
    win.name->setFocus();
    QApplication::processEvents();
    // The focused field turns blue with white text; once Enter has moved the focus on, the checks
    // below expect white with black text again.
    EXPECT_EQ(win.name->palette().color(QPalette::Base), QColor(67, 151, 197));
    EXPECT_EQ(win.name->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(win.hint->text(), QStringLiteral("Enter the name (max 40)"));
    QTest::keyClick(win.name, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(win.date->hasFocus());
    EXPECT_EQ(win.name->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(win.name->palette().color(QPalette::Text), QColor(Qt::black));
}

TEST(EntryConventions, EscClosesTheWindow) {
    Window win;
    win.after->setFocus();
    QTest::keyClick(win.after, Qt::Key_Escape);
    EXPECT_FALSE(win.w.isVisible());
}

TEST(DateBox, TypingTheLastDigitMovesOnAndTheDateReads) {
    Window win;
    win.date->setFocus();
    // Typing fills the mask from the cursor, so it has to start at the first place. The six digits
    // read as 01/04/05, and the two-digit year 05 becomes 2005.
    win.date->setCursorPosition(0);
    QTest::keyClicks(win.date, QStringLiteral("010405"));
    QApplication::processEvents();
    EXPECT_EQ(win.date->date(), QDate(2005, 4, 1));
    EXPECT_TRUE(win.after->hasFocus());
}

// Only the last digit of a dd/mm/yy date moves on: an expiry (MM/yyyy) stays
// put when complete, as does a box whose window turns the move off, and so does
// a complete date whose first digit is typed over; typed over in full, it moves.
TEST(DateBox, OnlyTheLastDigitOfADateMovesOn) {
    // One row per situation: `moves_on` is the setting given to the box, `moved` is whether the
    // focus is expected to have left it after typing.
    struct Case {
        const char* what;
        DateBox::Kind kind;
        bool moves_on;
        const char* before;  // the box's text before typing, from its first place
        const char* typed;
        bool moved;
        const char* text;
    };
    const Case cases[] = {
        {"a date", DateBox::Kind::Date, true, "", "010405", true, "01/04/05"},
        {"an expiry", DateBox::Kind::Expiry, true, "", "062028", false, "06/2028"},
        {"a date with the move off", DateBox::Kind::Date, false, "", "010405", false, "01/04/05"},
        {"a complete date's first digit typed over", DateBox::Kind::Date, true, "01/04/05", "2",
         false, "21/04/05"},
        {"a complete date typed over in full", DateBox::Kind::Date, true, "01/04/05", "150626",
         true, "15/06/26"},
        {"a complete expiry typed over in full", DateBox::Kind::Expiry, true, "01/2027", "062028",
         false, "06/2028"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window win;
        // The window's own date box has the default kind, so each case adds a box of its own.
        auto* box = new DateBox(&win.w, c.kind);
        box->set_moves_on(c.moves_on);
        win.w.layout()->addWidget(box);
        box->show();
        // The new box was created last, so `after` is placed right behind it in the tab order;
        // otherwise moving on would not land on the field the test checks.
        QWidget::setTabOrder(box, win.after);
        box->setText(QString::fromLatin1(c.before));
        box->setFocus();
        box->setCursorPosition(0);
        // The focus widget is looked up once, so every digit goes to this box. Typing "2" over
        // 01/04/05 gives 21/04/05, a complete date, yet the focus stays because the last place was
        // not the one typed.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        QApplication::processEvents();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(win.after->hasFocus(), c.moved);
        EXPECT_EQ(box->hasFocus(), !c.moved);
    }
}

TEST(DateBox, AnArrowKeyLeavesOneCharacterSelected) {
    Window win;
    win.date->setFocus();
    win.date->setText(QStringLiteral("01/04/05"));
    // Place 5 is the slash before the year, so the arrow moves from a separator towards a digit.
    win.date->setCursorPosition(5);
    QTest::keyClick(win.date, Qt::Key_Right);
    EXPECT_EQ(win.date->selectedText().size(), 1);
    // The box also leaves the code of the pressed key in the shared module1 state, which outlives
    // the window.
    EXPECT_EQ(qb::module1().mask_key_code, 39);
}

TEST(WaitNotice, ShowsItsTextsAndGoesAwayAtTheEndOfTheScope) {
    // A QPointer turns null when its object is deleted, so the window can be asked about after the
    // notice has gone.
    QPointer<frm_wait> seen;
    {
        WaitNotice n;
        seen = n.window();
        EXPECT_EQ(seen->windowTitle(), QStringLiteral("Form1"));
        EXPECT_TRUE(seen->isVisible());
        EXPECT_EQ(seen->findChild<QLabel*>(QStringLiteral("Label3"))->text(),
                  QStringLiteral("Experience the best. Experience Quorbel!"));
    }
    QApplication::processEvents();
    // processEvents does not run deletions put off with deleteLater at this level, so they are
    // sent explicitly. A window that is hidden but not yet deleted passes as well.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull() || !seen->isVisible());
}

// The function is called directly with hand-made key events. True means the key was used up: a
// button is clicked, another field passes the focus on. Any key but Enter must answer false, so
// that it still reaches the field as typing.
TEST(EnterMovesOn, PressesAButtonElseMovesToTheNextField) {
    Window win;
    auto* button = new QPushButton(QStringLiteral("OK"), &win.w);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_TRUE(enter_moves_on(button, &enter));
    EXPECT_EQ(clicks, 1);
    win.name->setFocus();
    EXPECT_TRUE(enter_moves_on(win.name, &enter));
    EXPECT_TRUE(win.date->hasFocus());
    EXPECT_FALSE(enter_moves_on(win.name, &other));
}
