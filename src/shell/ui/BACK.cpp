/*
 * Asks for a backup when the main window is closed, then ends the program or leaves it running.
 * The hard disk, no-backup and removable-drive ways each clear the user's logged mark first; a
 * backup that does not succeed keeps this window open for another choice, and Cancel only closes
 * it. The removable way takes two steps: show_drives fills the list and reveals the frame, then
 * burn uses the chosen entry. Single letters press the same buttons, through the event filter when
 * a control has the focus and through keyPressEvent otherwise.
 */
#include "shell/ui/BACK.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/messages.h"
#include "core/module1.h"
#include "shell/backup.h"
#include "shell/exit_text.h"
#include "shell/login.h"
#include "ui/network_status.h"
#include "ui/outcome_box.h"
#include "ui/program_end.h"
#include "ui/window_registry.h"

namespace qb::shell {

namespace t = exit_text;

namespace {

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // QDialog lets Enter press an auto-default button; turning that off keeps a stray Enter from
    // starting a backup or ending the program.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

BACK::BACK(QWidget* parent, DriveSource drives)
    : QDialog(parent), drive_source_(std::move(drives)) {
    setObjectName(QStringLiteral("BACK"));
    setWindowTitle(t::kBackCaption);
    setModal(true);
    // An empty source falls back to the drives mounted on this machine; passing one replaces the
    // list that show_drives offers.
    if (!drive_source_) drive_source_ = [] { return platform::mounted_drives(); };

    auto* lay = new QVBoxLayout(this);
    auto* simple = new QLabel(t::kCdSimple, this);
    simple->setObjectName(QStringLiteral("Label1"));
    lay->addWidget(simple);
    auto* advice = new QLabel(t::kAdvice, this);
    advice->setObjectName(QStringLiteral("Label2"));
    advice->setWordWrap(true);
    lay->addWidget(advice);

    auto* row = new QHBoxLayout;
    Command1_ = button(QStringLiteral("Command1"), t::kHardDiskButton, this);
    Command2_ = button(QStringLiteral("Command2"), t::kNoBackupButton, this);
    Command3_ = button(QStringLiteral("Command3"), t::kRemovableButton, this);
    Command4_ = button(QStringLiteral("Command4"), t::kCancelButton, this);
    for (QPushButton* b : {Command1_, Command2_, Command3_, Command4_}) row->addWidget(b);
    lay->addLayout(row);

    Frame1_ = new QGroupBox(this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QHBoxLayout(Frame1_);
    frame->addWidget(new QLabel(t::kSelectDrive, Frame1_));
    Drive1_ = new QComboBox(Frame1_);
    Drive1_->setObjectName(QStringLiteral("Drive1"));
    frame->addWidget(Drive1_, 1);
    ssc1_ = button(QStringLiteral("ssc1"), t::kBurnButton, Frame1_);
    SSCommand1_ = button(QStringLiteral("SSCommand1"), t::kHelpButton, Frame1_);
    frame->addWidget(ssc1_);
    frame->addWidget(SSCommand1_);
    lay->addWidget(Frame1_);
    // Hidden until show_drives runs; handle_key also takes this as the sign that B means nothing
    // yet.
    Frame1_->hide();

    connect(Command1_, &QPushButton::clicked, this, &BACK::hard_disk_backup);
    connect(Command2_, &QPushButton::clicked, this, &BACK::no_backup);
    connect(Command3_, &QPushButton::clicked, this, &BACK::show_drives);
    connect(Command4_, &QPushButton::clicked, this, &BACK::cancel);
    connect(ssc1_, &QPushButton::clicked, this, &BACK::burn);
    connect(SSCommand1_, &QPushButton::clicked, this, &BACK::burn_help);

    // The window sees the keys of its buttons first; the drive list keeps its
    // letters for choosing a drive, all but B.
    for (QWidget* w : {static_cast<QWidget*>(Command1_), static_cast<QWidget*>(Command2_),
                       static_cast<QWidget*>(Command3_), static_cast<QWidget*>(Command4_),
                       static_cast<QWidget*>(ssc1_), static_cast<QWidget*>(SSCommand1_),
                       static_cast<QWidget*>(Drive1_)})
        w->installEventFilter(this);
    resize(560, 120);
}

void BACK::clear_mark() {
    const Module1& m = module1();
    // A failure stops nothing: the backup and the exit go on, and the super
    // user's Reset All Users clears a mark left behind.
    clear_logged_mark(m.data_file_path, m.user_name, ui::painting_retry());
}

void BACK::hard_disk_backup() {
    clear_mark();
    const Module1& m = module1();
    // Only a successful outcome goes on to end the program. Otherwise the window stays open,
    // though the logged mark has already been cleared.
    if (!ui::show_outcome(backup_to_hard_disk(m.program_dir, m.company_name, m.data_file_path,
                                              ui::painting_retry())))
        return;
    ui::end_program();
}

void BACK::no_backup() {
    clear_mark();
    close();
    ui::end_program();
}

void BACK::show_drives() {
    // Read anew on each press, so a drive plugged in meanwhile appears. The list is filled in the
    // order of drives_, because burn uses the row number as an index into it.
    drives_ = drive_source_();
    Drive1_->clear();
    for (const platform::Drive& d : drives_) Drive1_->addItem(d.label);
    Frame1_->show();
    // The window grows to hold the frame, and moves up by kMoveUpBy only if its top is below
    // kHighestTop.
    resize(width(), std::max(kExpandedHeight, sizeHint().height()));
    if (y() > kHighestTop) move(x(), y() - kMoveUpBy);
    Drive1_->setFocus();
}

void BACK::burn_help() { msg::show(t::kBurnHelp, QString()); }

void BACK::burn() {
    clear_mark();
    // No drive chosen is a wrong selection, as a drive that takes no backup is.
    const int i = Drive1_->currentIndex();
    // The index is -1 when the list is empty; the range test then passes on a default Drive for
    // backup_to_drive to judge instead of reading outside drives_.
    const platform::Drive chosen =
        i >= 0 && i < static_cast<int>(drives_.size()) ? drives_[i] : platform::Drive{};
    const Module1& m = module1();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome r =
        backup_to_drive(chosen, m.company_name, m.data_file_path, ui::painting_retry());
    // Each override cursor must be matched by a restore, and it comes before show_outcome so that
    // the wait cursor does not hang over the message.
    QApplication::restoreOverrideCursor();
    if (!ui::show_outcome(r)) return;
    ui::end_program();
}

void BACK::cancel() { close(); }

// Returns true when the key was used, so callers stop there. Going through click() runs the same
// slots as the mouse and respects a disabled button. B goes unused while the drive frame is
// hidden.
bool BACK::handle_key(int key) {
    switch (key) {
        case Qt::Key_D:
            Command1_->click();
            return true;
        case Qt::Key_N:
            Command2_->click();
            return true;
        case Qt::Key_R:
            Command3_->click();
            return true;
        case Qt::Key_C:
            Command4_->click();
            return true;
        case Qt::Key_B:
            if (!Frame1_->isVisible()) return false;
            ssc1_->click();
            return true;
        default:
            return false;
    }
}

bool BACK::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Keys held with Ctrl, Alt or Meta are left to their usual meaning; Shift is not tested,
        // so "d" and "D" act alike.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return QDialog::eventFilter(watched, event);
        if (watched == Drive1_) {
            // Returning false hands the key on to the list itself. Without this branch, typing D
            // to find a drive would start the hard disk backup.
            if (k->key() != Qt::Key_B) return false;
            ssc1_->click();
            return true;
        }
        if (handle_key(k->key())) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Catches keys that reach the window itself, such as when no filtered control has the focus. The
// rest go to QDialog, where Escape closes the window like Cancel.
void BACK::keyPressEvent(QKeyEvent* event) {
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
        handle_key(event->key()))
        return;
    QDialog::keyPressEvent(event);
}

}  // namespace qb::shell

// Shown modal over the main window when it is closed.
QB_REGISTER_WINDOW(BACK, [](QWidget* main) {
    auto* w = new qb::shell::BACK(main);
    // With this attribute set, exec() deletes the dialog before it returns, so it must be created
    // with new and `w` must not be used afterwards.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->exec();
});
