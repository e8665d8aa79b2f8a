/*
 * Lets a user be picked from a list and then renamed, given a new password or deleted. Each list
 * entry carries the user's id, and the operations take that id from the current entry, so the list
 * and not the typed name decides who is changed. Choosing copies the stored name into the form;
 * saving and deleting are left to the functions of shell/users.h, and the list is read again after
 * either succeeds. Failures go through follow, which shows the outcome and moves the focus to
 * where it points.
 */
#include "shell/ui/usr_mod.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/module1.h"
#include "shell/admin_text.h"
#include "shell/ui/admin_window.h"
#include "ui/entry_conventions.h"
#include "ui/network_status.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::shell {

namespace t = admin_text;
using Focus = UserFocus;

namespace {

// The one flag sets both the length limit and the masking, so a password box cannot end up with
// the limit meant for names.
QLineEdit* box(QWidget* parent, const char* name, const QString& hint, bool password) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(password ? t::kPasswordLength : t::kUserNameLength);
    if (password) b->setEchoMode(QLineEdit::Password);
    ui::set_hint(b, hint);
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint = {}) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) ui::set_hint(b, hint);
    return b;
}

}  // namespace

usr_mod::usr_mod(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("usr_mod"));
    setWindowTitle(t::kUserModifyCaption);
    auto* lay = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Combo1_ = new QComboBox(this);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    Command4_ = button(this, "Command4", QStringLiteral("Select ( &5 )"));
    top->addWidget(Combo1_, 1);
    top->addWidget(Command4_);
    lay->addLayout(top);
    auto* grid = new QGridLayout;
    Text1_ = box(this, "Text1", t::kModNameHint, false);
    Text2_ = box(this, "Text2", t::kModOldHint, true);
    Text3_ = box(this, "Text3", t::kModNewHint, true);
    Text4_ = box(this, "Text4", t::kModRetypeHint, true);
    const QString labels[] = {
        QStringLiteral("Enter User Name"), QStringLiteral("Enter Old Password"),
        QStringLiteral("Type New Password"), QStringLiteral("Retype New Password")};
    // Must stay in the order of the labels above, and both in step with the loop's count of 4: row
    // i pairs labels[i] with boxes[i].
    QLineEdit* boxes[] = {Text1_, Text2_, Text3_, Text4_};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(labels[i], this), i, 0);
        grid->addWidget(boxes[i], i, 1);
    }
    lay->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    Command1_ = button(this, "Command1", QStringLiteral("&SAVE"), t::kModSaveHint);
    Command2_ = button(this, "Command2", QStringLiteral("&DELETE"), t::kModDeleteHint);
    Command3_ = button(this, "Command3", QStringLiteral("&Refresh Lists"));
    for (QPushButton* b : {Command1_, Command2_, Command3_}) buttons->addWidget(b);
    lay->addLayout(buttons);
    hint_ = new QLabel(this);
    hint_->setObjectName(QStringLiteral("Label1"));
    lay->addWidget(hint_);

    new ui::EntryConventions(this, hint_, [this] {
        ui::close_window_frame(this);
        return false;
    });
    new FieldManners(this, hint_);
    // Enter in the list chooses its entry; installed last, so it comes first.
    Combo1_->installEventFilter(this);
    // This button only moves the focus to the list; the choice itself is made with Enter there.
    connect(Command4_, &QPushButton::clicked, Combo1_, [this] { Combo1_->setFocus(); });
    connect(Command1_, &QPushButton::clicked, this, &usr_mod::save);
    connect(Command2_, &QPushButton::clicked, this, &usr_mod::remove);
    connect(Command3_, &QPushButton::clicked, this, &usr_mod::refresh);
    // Comes after hint_ is created, because refresh passes that label to the retry status line.
    refresh();
    if (Combo1_->count() > 0) Combo1_->setFocus();
}

// Takes both the main Return key and the keypad's Enter. Returning true swallows the key, so
// neither the combo box nor the filters installed earlier act on it.
bool usr_mod::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Combo1_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Gives 0 when no entry is current. choose then does nothing, and delete_user refuses and points
// the focus back to the list.
qint64 usr_mod::chosen_id() const {
    return Combo1_->currentIndex() < 0 ? 0 : Combo1_->currentData().toLongLong();
}

// Called for failed outcomes only; successful ones are shown directly and their callers set the
// focus. Focus::None leaves the focus where it was.
void usr_mod::follow(const UserOutcome& o) {
    ui::show_outcome(o);
    switch (o.focus) {
        case Focus::Name:
            Text1_->setFocus();
            break;
        case Focus::OldPassword:
            Text2_->setFocus();
            break;
        case Focus::Retype:
            Text4_->setFocus();
            break;
        case Focus::List:
            Combo1_->setFocus();
            break;
        case Focus::None:
            break;
    }
}

// Reads the name from the file again by id instead of taking the list's text, so a user renamed or
// deleted since the list was filled shows up here.
void usr_mod::choose() {
    const qint64 id = chosen_id();
    if (id == 0) return;
    const ChosenUser c = choose_user(module1().data_file_path, id, ui::status_line_retry(hint_));
    if (!c.outcome.ok) {
        follow(c.outcome);
        return;
    }
    Text1_->setText(c.name);
    // Passwords typed while another user was chosen must not be carried over to this one.
    Text2_->clear();
    Text3_->clear();
    Text4_->clear();
    Text1_->setFocus();
}

void usr_mod::save() {
    const UserOutcome o = modify_user(
        module1().data_file_path, chosen_id(), Text1_->text(), Text2_->text(), Text3_->text(),
        Text4_->text(),
        [] { return msg::ask_yes(t::kAccept, t::kConfirmationTitle, msg::Answer::Yes); },
        ui::status_line_retry(hint_));
    if (!o.ok) {
        follow(o);
        return;
    }
    ui::show_outcome(o);
    for (QLineEdit* b : {Text1_, Text2_, Text3_, Text4_}) b->clear();
    // The list still shows the old name until it is read again. Afterwards no entry is current, so
    // the next change needs a fresh choice.
    refresh();
    Combo1_->setFocus();
}

// Passes no question along, unlike save: the deletion goes ahead as soon as delete_user's own
// checks are met.
void usr_mod::remove() {
    const UserOutcome o =
        delete_user(module1().data_file_path, chosen_id(), ui::status_line_retry(hint_));
    if (!o.ok) {
        follow(o);
        return;
    }
    ui::show_outcome(o);
    for (QLineEdit* b : {Text1_, Text2_, Text3_}) b->clear();
    // Dropped before the reload: if that fails, the old entries stay in the list, and the deleted
    // user must not remain the current one.
    Combo1_->setCurrentIndex(-1);
    refresh();
}

void usr_mod::refresh() {
    const UserList list = refresh_users(module1().data_file_path, ui::status_line_retry(hint_));
    if (!list.outcome.ok) {
        follow(list.outcome);
        return;
    }
    // The old entries go only once new ones are in hand; a failed read or an empty user table
    // returns above and leaves the list as it was.
    Combo1_->clear();
    for (const UserEntry& u : list.users) Combo1_->addItem(u.name, u.id);
    // Adding the first item to an empty combo box makes it current, so without this the first user
    // would count as chosen.
    Combo1_->setCurrentIndex(-1);
}

}  // namespace qb::shell

QB_REGISTER_WINDOW(usr_mod,
                   [](QWidget* main) { qb::ui::show_in_main(new qb::shell::usr_mod, main); });
