/*
 * Edits the firm's details and a few company-wide settings. open_master checks the right, builds
 * the window and shows it only if loaded_ is set, which the constructor does as its last step
 * after a good load. save gathers the boxes into a MasterDetails and writes them. The table from
 * firm_detail_fields gives the boxes their order, and loading and saving by index depend on it.
 */
#include "shell/ui/master.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/module1.h"
#include "core/text_rules.h"
#include "shell/admin_text.h"
#include "shell/ui/admin_window.h"
#include "ui/entry_conventions.h"
#include "ui/network_status.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::shell {

namespace t = admin_text;

master::master(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("master"));
    setWindowTitle(t::kMasterCaption);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    const auto& fields = firm_detail_fields();
    // Index i means the same detail in the field table, in details_ and in the loaded and saved
    // details; index 0 is the firm name.
    for (size_t i = 0; i < fields.size(); ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(fields[i].box));
        box->setMaxLength(fields[i].max_length);
        ui::set_hint(box, QString::fromLatin1(fields[i].hint));
        form->addRow(QString::fromLatin1(fields[i].caption), box);
        details_[i] = box;
    }
    // An ampersand typed in the firm name becomes "And ".
    QLineEdit* name = details_[0];
    // textEdited fires only for the user's own typing, so the setText below does not call this
    // handler again.
    connect(name, &QLineEdit::textEdited, this, [name](const QString& typed) {
        if (!typed.contains(u'&')) return;
        const int caret = name->cursorPosition();
        // Counts the ampersands left of the caret, since only their replacements push it to the
        // right. With a replacement of four characters, "A&" and the caret at 2 give one ampersand
        // and a new caret of 2 + 3 = 5.
        const int before = static_cast<int>(typed.left(caret).count(u'&'));
        QString shaped = typed;
        shaped.replace(u'&', kAmpersandReplacement);
        // Replacing makes the text longer, so it is cut to the box's limit, and the caret is then
        // held within what is left.
        shaped.truncate(name->maxLength());
        name->setText(shaped);
        name->setCursorPosition(
            std::min(caret + before * (static_cast<int>(kAmpersandReplacement.size()) - 1),
                     static_cast<int>(shaped.size())));
    });
    Text13_ = new QLineEdit(this);
    Text13_->setObjectName(QStringLiteral("Text13"));
    // The items per bill keep their colours when entered; four digits fit every bill.
    Text13_->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
    Text13_->setMaxLength(4);
    form->addRow(t::kItemsPerBill, Text13_);
    chk1_ = new QCheckBox(t::kBatchList, this);
    chk1_->setObjectName(QStringLiteral("chk1"));
    chk2_ = new QCheckBox(t::kRestrictVat, this);
    chk2_->setObjectName(QStringLiteral("chk2"));
    chk3_ = new QCheckBox(t::kMrpBasis, this);
    chk3_->setObjectName(QStringLiteral("chk3"));
    for (QCheckBox* c : {chk1_, chk2_, chk3_}) lay->addWidget(c);
    Command2_ = new QPushButton(QStringLiteral("&SAVE"), this);
    Command2_->setObjectName(QStringLiteral("Command2"));
    ui::set_hint(Command2_, t::kSaveButtonHint);
    lay->addWidget(Command2_);
    Label14_ = new QLabel(this);
    Label14_->setObjectName(QStringLiteral("Label14"));
    lay->addWidget(Label14_);

    new ui::EntryConventions(this, Label14_, [this] {
        ui::close_window_frame(this);
        return false;
    });
    // Has to follow the creation of the fields and buttons, because it looks for them among the
    // window's children. The window is its parent and deletes it.
    new FieldManners(this, Label14_);
    connect(Command2_, &QPushButton::clicked, this, &master::save);

    const MasterLoad load =
        load_master_details(module1().data_file_path, ui::status_line_retry(nullptr));
    if (!load.outcome.ok) {
        ui::show_outcome(load.outcome);  // the opener does not show the window
        return;
    }
    for (size_t i = 0; i < details_.size(); ++i) details_[i]->setText(load.details.details[i]);
    Text13_->setText(load.details.items_per_bill);
    chk1_->setChecked(load.details.batch_list);
    chk2_->setChecked(load.details.restrict_vat);
    chk3_->setChecked(load.details.mrp_basis);
    details_[0]->setFocus();
    // Not reached after a failed load, which is how open_master learns that the window must not be
    // shown.
    loaded_ = true;
}

// Refuses a firm name that is empty or all blanks before the file is touched, and puts the focus
// back on it.
void master::save() {
    MasterDetails typed;
    for (size_t i = 0; i < details_.size(); ++i) typed.details[i] = details_[i]->text();
    typed.items_per_bill = Text13_->text();
    typed.batch_list = chk1_->isChecked();
    typed.restrict_vat = chk2_->isChecked();
    typed.mrp_basis = chk3_->isChecked();
    if (typed.details[0].trimmed().isEmpty()) {
        msg::show(t::kInvalidData, QString());
        details_[0]->setFocus();
        return;
    }
    // Keeps a second save from being started with the button while this one may be waiting for the
    // file.
    Command2_->setEnabled(false);
    const MasterOutcome o = save_master_details(module1().data_file_path, typed, module1(),
                                                ui::status_line_retry(nullptr));
    Command2_->setEnabled(true);
    if (ui::show_outcome(o)) return;
    // After a failure that asks for it, the window closes once the click has been dealt with,
    // because closing deletes the window whose method is still running.
    if (o.focus == MasterFocus::CloseWindow)
        QTimer::singleShot(0, this, [this] { ui::close_window_frame(this); });
}

// Returns null when the user has no right or the load failed; otherwise the window owns itself and
// is deleted on closing.
master* open_master(QWidget* main) {
    // Company-wide settings with no right of their own: the super user's alone.
    if (!module1().is_super_user()) return nullptr;
    auto* w = new master(main);
    // With a parent given, the window would otherwise be embedded in it; the flag makes it a
    // window of its own, which the modality needs.
    w->setWindowFlag(Qt::Window);
    w->setWindowModality(Qt::ApplicationModal);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (!w->loaded()) {
        // Never shown and so never closed, it has to be deleted by hand.
        delete w;
        return nullptr;
    }
    w->show();
    return w;
}

}  // namespace qb::shell

QB_REGISTER_WINDOW(master, [](QWidget* main) { qb::shell::open_master(main); });
