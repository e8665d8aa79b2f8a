// A message box raised in one window of the main window gives the focus back
// to that window when it closes, though another window of the document area
// stands behind it. The boxes are the real ones, answered with Enter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "clerk_keys.h"
#include "core/messages.h"
#include "shell/ui/MDIForm1.h"
#include "ui/message_box.h"

using namespace qb;
using namespace qb::testing;

namespace {

// Answers the next real box with Enter, as the user does, and keeps its text.
struct BoxAnswer {
    QString text;
    QTimer timer;
    BoxAnswer() {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            timer.stop();
            text = box->text();
            press(Qt::Key_Return);
        });
        timer.start();
    }
    // Waits until the box came and was answered (an access key presses its
    // button a moment later), then lets what the activation queued run.
    bool answered() {
        for (int i = 0; i < 100 && text.isEmpty(); ++i) QTest::qWait(20);
        QTest::qWait(50);
        return !text.isEmpty();
    }
};

// Takes the focus on every activation of the main window, as a window that
// acts on the main window's activation rather than its own would.
struct GrabOnActivation : QObject {
    explicit GrabOnActivation(QWidget* w) : QObject(w), w_(w) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ActivationChange && w_->isActiveWindow()) w_->setFocus();
        return false;
    }
    QWidget* w_;
};

struct MessageFocusTest : ::testing::Test, MainWindowShop {
    MessageFocusTest() { ui::install_message_presenters(); }
    ~MessageFocusTest() override {
        msg::set_presenter({});
        msg::set_input_presenter({});
    }
};

}  // namespace

TEST_F(MessageFocusTest, AfterTheBoxTheFocusIsBackInTheWindowThatRaisedIt) {
    // The credit note, maximised, behind the trial balance.
    press(Qt::Key_F7);
    QWidget* note = active_window();
    ASSERT_NE(note, nullptr);
    ASSERT_EQ(note->objectName(), QStringLiteral("cr_note"));
    main->choose(QStringLiteral("mnu_trBal"));
    QWidget* trial = active_window();
    ASSERT_NE(trial, nullptr);
    ASSERT_EQ(trial->objectName(), QStringLiteral("trial_bal"));

    // An empty "To" date: the box, then the focus in that date, where the
    // window puts it once the box is answered.
    ASSERT_EQ(focused(), QStringLiteral("tex1"));
    type(QStringLiteral("010426"));
    BoxAnswer invalid;
    press(Qt::Key_1, Qt::AltModifier);  // Show ( &1 )
    ASSERT_TRUE(invalid.answered());
    EXPECT_EQ(invalid.text, QStringLiteral("INVALID DATA"));
    EXPECT_EQ(active_window(), trial);
    EXPECT_EQ(frame_of(QApplication::focusWidget()), frame_of(trial));
    EXPECT_EQ(focused(), QStringLiteral("tex2"));

    // A window that takes the focus whenever the main window comes back
    // stands behind the credit note; F11 there with nothing saved: the box,
    // and the focus where the credit note puts it after that box.
    auto* grabber = new QLineEdit;
    grabber->setObjectName(QStringLiteral("grabber"));
    grabber->installEventFilter(new GrabOnActivation(grabber));
    main->area()->addSubWindow(grabber)->show();
    press(Qt::Key_F7);
    ASSERT_EQ(active_window(), note);
    BoxAnswer nothing;
    press(Qt::Key_F11);
    ASSERT_TRUE(nothing.answered());
    EXPECT_EQ(nothing.text, QStringLiteral("NOTHING TO PRINT"));
    EXPECT_EQ(active_window(), note);
    EXPECT_EQ(frame_of(QApplication::focusWidget()), frame_of(note));
    EXPECT_EQ(focused(), QStringLiteral("Combo2"));
}
