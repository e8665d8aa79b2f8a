/*
 * Offers a form for adding a user and a grid that lists the existing ones. Saving hands the typed
 * texts to add_user, which does the checking and writing, and then clears the boxes or moves the
 * focus according to the outcome. The list button is a toggle whose state is its own caption: the
 * same click handler fills the grid or empties it. Sorting happens in the grid alone, and its
 * column and next direction are forgotten whenever the grid is cleared.
 */
#include "shell/ui/user.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/module1.h"
#include "shell/admin_text.h"
#include "shell/ui/admin_window.h"
#include "shell/users.h"
#include "ui/entry_conventions.h"
#include "ui/network_status.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::shell {

namespace t = admin_text;

namespace {

// Both password boxes come from here, so they share one length limit and a password that fits the
// first also fits the retype.
QLineEdit* password_box(QWidget* parent, const char* name, const QString& hint) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(t::kPasswordLength);
    ui::set_hint(box, hint);
    return box;
}

}  // namespace

user::user(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("user"));
    setWindowTitle(t::kUserAddCaption);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Enter User Name"), this));
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setMaxLength(t::kUserNameLength);
    ui::set_hint(Text1_, t::kAddNameHint);
    lay->addWidget(Text1_);
    lay->addWidget(new QLabel(QStringLiteral("Enter Password"), this));
    Text2_ = password_box(this, "Text2", t::kAddPasswordHint);
    lay->addWidget(Text2_);
    lay->addWidget(new QLabel(QStringLiteral("Retype Password"), this));
    Text3_ = password_box(this, "Text3", t::kAddRetypeHint);
    lay->addWidget(Text3_);
    auto* buttons = new QHBoxLayout;
    Command1_ = new QPushButton(QStringLiteral("&SAVE"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    ui::set_hint(Command1_, t::kAddSaveHint);
    Command2_ = new QPushButton(t::kListUsers, this);
    Command2_->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(Command1_);
    buttons->addWidget(Command2_);
    lay->addLayout(buttons);
    // Names and logged-in marks only: a password is never shown.
    G1_ = new QTableWidget(1, 3, this);
    G1_->setObjectName(QStringLiteral("G1"));
    G1_->setHorizontalHeaderLabels(
        {QStringLiteral("Sl. No."), QStringLiteral("User Name"), QStringLiteral("Logged In")});
    G1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G1_->verticalHeader()->hide();
    ui::fit_columns(G1_);
    lay->addWidget(G1_);
    hint_ = new QLabel(this);
    hint_->setObjectName(QStringLiteral("Label1"));
    lay->addWidget(hint_);

    new ui::EntryConventions(this, hint_, [this] {
        ui::close_window_frame(this);
        return false;
    });
    new FieldManners(this, hint_);
    connect(Command1_, &QPushButton::clicked, this, &user::save);
    connect(Command2_, &QPushButton::clicked, this, &user::list_users);
    connect(G1_->horizontalHeader(), &QHeaderView::sectionClicked, this, &user::sort_by);
    Text1_->setFocus();
}

// The texts go over as typed, since add_user trims them itself. The question is passed as a
// function so that add_user can ask it after its own checks and before the write.
void user::save() {
    const UserOutcome o = add_user(
        module1().data_file_path, Text1_->text(), Text2_->text(), Text3_->text(),
        [] { return msg::ask_yes(t::kAccept, t::kConfirmationTitle, msg::Answer::Yes); },
        ui::status_line_retry(nullptr));
    if (ui::show_outcome(o)) {
        Text1_->clear();
        Text2_->clear();
        Text3_->clear();
        return;
    }
    // A refusal keeps what was typed, so only the wrong part needs retyping. An empty password
    // comes back with Focus::None, and the focus then stays where it is.
    if (o.focus == UserFocus::Name) Text1_->setFocus();
    if (o.focus == UserFocus::Retype) Text3_->setFocus();
}

// Leaves one blank row, as the constructor does, not zero. Resetting the sort state makes the
// first header click on the next list sort ascending, whichever column it hits.
void user::clear_grid() {
    G1_->clearContents();
    G1_->setRowCount(1);
    G1_->horizontalHeader()->setSortIndicatorShown(false);
    sorted_column_ = -1;
    descending_next_ = false;
}

// Clearing the list takes the same path as filling it: the super user test, the password and the
// read all come before the caption is looked at.
void user::list_users() {
    if (!module1().is_super_user()) {
        msg::show(t::kSuperOnly, t::kPermissionDeniedTitle, msg::Buttons::Ok, msg::Icon::Critical);
        return;
    }
    const auto typed = msg::input({t::kTypePassword, t::kSecurityTitle, QString(), true});
    if (!typed) return;
    // The qualifier is needed: inside the class the bare name would find this method instead of
    // the free function.
    const UserListing listing =
        shell::list_users(module1().data_file_path, *typed, ui::status_line_retry(nullptr));
    if (!ui::show_outcome(listing.outcome)) return;
    Command2_->setEnabled(false);
    if (Command2_->text() == t::kClearList) {
        clear_grid();
        Command2_->setText(t::kListUsers);
    } else if (!listing.users.empty()) {
        // Reached only with at least one user; an empty listing leaves both the grid and the
        // caption as they were.
        clear_grid();
        G1_->setRowCount(static_cast<int>(listing.users.size()));
        int row = 0;
        for (const ListedUser& u : listing.users) {
            auto* serial = new QTableWidgetItem;
            // Stored as a number, so the column sorts 1, 2, 10; as text it would sort 1, 10, 2.
            serial->setData(Qt::DisplayRole, row + 1);
            G1_->setItem(row, 0, serial);
            G1_->setItem(row, 1, new QTableWidgetItem(u.name));
            G1_->setItem(
                row, 2,
                new QTableWidgetItem(u.logged ? QStringLiteral("Yes") : QStringLiteral("No")));
            ++row;
        }
        Command2_->setText(t::kClearList);
    }
    Command2_->setEnabled(true);
}

// A new column starts ascending and a repeated click turns the order round: clicks on columns 1,
// 1, 2 give ascending, descending, ascending. Whole rows move, so a name keeps the serial number
// it was listed with.
void user::sort_by(int column) {
    if (column != sorted_column_) {
        sorted_column_ = column;
        descending_next_ = false;
    }
    const Qt::SortOrder order = descending_next_ ? Qt::DescendingOrder : Qt::AscendingOrder;
    G1_->sortItems(column, order);
    G1_->horizontalHeader()->setSortIndicatorShown(true);
    G1_->horizontalHeader()->setSortIndicator(column, order);
    descending_next_ = !descending_next_;
}

}  // namespace qb::shell

QB_REGISTER_WINDOW(user, [](QWidget* main) { qb::ui::show_in_main(new qb::shell::user, main); });
