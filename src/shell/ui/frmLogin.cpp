/*
 * Logs a user in and opens the main window. The constructor works out the data file path, stores
 * it in module1 and fills the user list; ok checks the password, and after a short pause finish
 * completes the login and creates the main window. Refusals at these stages go through refused,
 * which shows the box and moves the focus, ends the program or starts the change to the repair
 * window. That change is shared between refused and event by way of open_failed_, and handed_over_
 * lets it happen once.
 */
#include "shell/ui/frmLogin.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/module1.h"
#include "shell/company.h"
#include "shell/messages.h"
#include "shell/ui/MDIForm1.h"
#include "shell/ui/frmtroub.h"
#include "ui/entry_conventions.h"
#include "ui/outcome_box.h"
#include "ui/program_end.h"
#include "ui/window_title.h"

namespace qb::shell {

namespace {
// Masks the password box with the company's chosen character.
class MaskStyle : public QProxyStyle {
  public:
    explicit MaskStyle(QChar c) : mask_(c) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        // A line edit in password mode asks its style for this character as a Unicode value; other
        // hints go to the normal style.
        if (hint == SH_LineEdit_PasswordCharacter) return mask_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }

  private:
    QChar mask_;
};
}  // namespace

// The window deletes itself on closing, so the returned pointer is good only until then.
frmLogin* show_login() {
    auto* w = new frmLogin();
    w->show();
    return w;
}

frmLogin::frmLogin(QWidget* parent) : QWidget(parent) {
    Module1& m = module1();
    setObjectName(QStringLiteral("frmLogin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quorbel Running for ") + m.company_name);
    ui::fit_title(this);
    auto* lay = new QVBoxLayout(this);
    Label1_ = new QLabel(QStringLiteral("Quorbel"), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setWordWrap(true);
    lay->addWidget(Label1_);
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    lay->addWidget(List1_);
    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    lay->addWidget(txtPassword_);
    auto* row = new QHBoxLayout;
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    row->addWidget(cmdOK_);
    row->addWidget(cmdCancel_);
    lay->addLayout(row);
    connect(cmdOK_, &QPushButton::clicked, this, &frmLogin::ok);
    connect(cmdCancel_, &QPushButton::clicked, this, [] { ui::end_program(); });
    // These four widgets share one filter, which handles the password box's colours and Enter.
    for (QWidget* w : {static_cast<QWidget*>(List1_), static_cast<QWidget*>(txtPassword_),
                       static_cast<QWidget*>(cmdOK_), static_cast<QWidget*>(cmdCancel_)})
        w->installEventFilter(this);
    resize(380, 320);
    if (QScreen* s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    // Must be set before load_login, and stays in module1 because ok and finish read the path from
    // there.
    m.data_file_path = station::company_file(m.program_dir, m.company_name);
    clear_file_attributes(m.program_dir, m.data_file_path);
    const LoginLoad load = load_login(m.data_file_path);
    if (!load.outcome.ok) {
        // The window is not visible yet, so a damaged file only sets open_failed_ here, and event
        // acts on it when the window is shown.
        refused(load.outcome);
        return;
    }
    for (const LoginUser& u : load.users) {
        auto* item = new QListWidgetItem(u.name_upper, List1_);
        item->setData(Qt::UserRole, u.id);
    }
    // With no character chosen the style's usual mask stays.
    if (!load.pass_char.isEmpty()) {
        auto* style = new MaskStyle(load.pass_char.at(0));
        // setStyle does not take ownership, so the box is made the parent and the style is deleted
        // along with it.
        style->setParent(txtPassword_);
        txtPassword_->setStyle(style);
    }
    List1_->setCurrentRow(0);
}

// Show and WindowActivate can both arrive for one opening; hand_over_to_repair ignores the second.
bool frmLogin::event(QEvent* e) {
    if ((e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) && open_failed_)
        hand_over_to_repair();
    return QWidget::event(e);
}

void frmLogin::hand_over_to_repair() {
    if (handed_over_) return;
    handed_over_ = true;
    // Put off until the current event or click has been dealt with, since closing also schedules
    // this window's deletion. The repair window is shown before the close, so the program is not
    // left without a window in between. Deletion on close is itself deferred, which is why
    // finished can still be emitted afterwards.
    QTimer::singleShot(0, this, [this] {
        auto* t = new frmtroub();
        t->show();
        t->raise();
        close();
        emit finished();
    });
}

bool frmLogin::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtPassword_ && e->type() == QEvent::FocusIn) {
        // This window is not a dialog, so Qt does not press the default button on Enter by itself;
        // the key branch below reads this flag and does it.
        cmdOK_->setDefault(true);
        txtPassword_->selectAll();
        QPalette p = txtPassword_->palette();
        p.setColor(QPalette::Base, QColor(255, 224, 192));
        p.setColor(QPalette::Text, QColor(255, 128, 0));
        txtPassword_->setPalette(p);
    } else if (watched == txtPassword_ && e->type() == QEvent::FocusOut) {
        cmdOK_->setDefault(false);
        QPalette p = txtPassword_->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, QColor(255, 128, 0));
        txtPassword_->setPalette(p);
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // OK is the default button while the password box has the focus:
        // Enter there logs in at once
        if (watched == txtPassword_ && cmdOK_->isDefault() &&
            (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            cmdOK_->click();
            return true;
        }
        // Enter that did not press OK may move the focus on; a true result means the key is used
        // up and must not reach the widget.
        if (ui::enter_moves_on(watched, k)) return true;
    }
    return false;
}

// The outcome's focus value picks the next step, after the user has closed the box.
void frmLogin::refused(const LoginOutcome& o) {
    ui::show_outcome(o);
    switch (o.focus) {
        case LoginFocus::UserList:
            List1_->setFocus();
            break;
        case LoginFocus::Password:
            txtPassword_->clear();
            txtPassword_->setFocus();
            break;
        case LoginFocus::EndProgram:
            ui::end_program();
            break;
        case LoginFocus::Repair:
            // At load the activation hands over to the repair window; a file
            // found damaged at OK is handed over at once.
            open_failed_ = true;
            if (isVisible()) hand_over_to_repair();
            break;
        case LoginFocus::None:
            break;
    }
}

// With no user selected the name is empty, and check_user decides what to answer. Success fills in
// user, which finish needs after the pause.
void frmLogin::ok() {
    QListWidgetItem* item = List1_->currentItem();
    const QString name = item ? item->text() : QString();
    CheckedUser user;
    const LoginOutcome o = check_user(module1().data_file_path, name, txtPassword_->text(), user);
    if (!o.ok) {
        refused(o);
        emit finished();
        return;
    }
    QFont f = Label1_->font();
    f.setPointSize(8);
    f.setBold(true);
    Label1_->setFont(f);
    Label1_->setStyleSheet(QStringLiteral("color: white; background: #404040;"));
    Label1_->setText(QStringLiteral("Wel-Come ") + name.toUpper() +
                     QStringLiteral(". Loading your settings. Please wait."));
    // Paints the welcome at once instead of waiting for the next paint event.
    Label1_->repaint();
    // Blocks a second login during the pause: a click and Enter in the password box both go
    // through this button, and click does nothing while it is disabled.
    cmdOK_->setEnabled(false);
    // The welcome pause keeps the window painting.
    QTimer::singleShot(800, this, [this, user] { finish(user); });
}

// Second half of the login, run from the timer. The question about a second login is passed as a
// callback, so finish_login decides whether to ask it.
void frmLogin::finish(const CheckedUser& user) {
    Module1& m = module1();
    const LoginOutcome o = finish_login(
        m.data_file_path, m.program_dir, user,
        [] {
            return msg::ask_yes(text::kSecondLogin, text::kInvalidData, msg::Answer::No,
                                msg::Icon::Critical);
        },
        m);
    // Enabled again before the result is looked at, so that a refused user can try once more.
    cmdOK_->setEnabled(true);
    if (!o.ok) {
        refused(o);
        emit finished();
        return;
    }
    // Created without a parent, so it lives on when this window closes and is deleted.
    main_ = new MDIForm1();
    main_->setWindowTitle(main_window_caption(m.company_name, m.user_name, QDate::currentDate()));
    main_->show();
    emit logged_in();
    main_->showMaximized();
    close();
    emit finished();
}

}  // namespace qb::shell
