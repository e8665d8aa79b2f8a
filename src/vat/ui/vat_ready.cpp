/*
 * Puts the preparation of the company file behind an access code, gathers its options and runs it.
 * open checks the user and the code before a window exists; make_file then asks for confirmation,
 * asks a second code if the file is locked, and passes the request to prepare_for_vat. After a
 * success it offers to lock the operation and closes the window; after a failure the window stays
 * with its input.
 */
#include "vat/ui/vat_ready.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/module1.h"
#include "core/program_dir.h"
#include "ui/network_status.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"
#include "vat/preparation.h"
#include "vat/vat_text.h"

namespace qb::vat {

vat_ready::vat_ready(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("vat_ready"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(text::kPrepareCaption);
    // The order of creation is the tab order that focusNextChild follows: the path, the three
    // check boxes, then the button.
    Text1_ = ui::make_box(this, QStringLiteral("Text1"), 0);
    c1_ = new QCheckBox(text::kUnderCot, this);
    c1_->setObjectName(QStringLiteral("c1"));
    C3_ = new QCheckBox(text::kAyurvedic, this);
    C3_->setObjectName(QStringLiteral("C3"));
    Check1_ = new QCheckBox(text::kTransferSuppliers, this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    auto* Command1 = ui::make_button(this, QStringLiteral("Command1"), text::kMakeFile);
    auto* cot_label = new QLabel(text::kUnderCotLabel, this);
    auto* transfer_label = new QLabel(text::kTransferLabel, this);
    transfer_label->setWordWrap(true);

    auto* lay = new QGridLayout(this);
    lay->addWidget(ui::make_buddy_label(this, text::kGetDetailsFrom, Text1_), 0, 0);
    lay->addWidget(Text1_, 0, 1);
    lay->addWidget(cot_label, 1, 0, 1, 2);
    lay->addWidget(c1_, 2, 0, 1, 2);
    lay->addWidget(C3_, 3, 0, 1, 2);
    lay->addWidget(transfer_label, 4, 0, 1, 2);
    lay->addWidget(Check1_, 5, 0, 1, 2);
    lay->addWidget(Command1, 6, 0, 1, 2);
    setMinimumWidth(520);

    // Enter moves to the next field; on the button it presses it.
    for (QWidget* w : {static_cast<QWidget*>(Text1_), static_cast<QWidget*>(c1_),
                       static_cast<QWidget*>(C3_), static_cast<QWidget*>(Check1_)})
        ui::on_key(w, [this](int key, const QString&) {
            // False leaves the key with the field, so typing still reaches the path and Space
            // still toggles a check box.
            if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
            focusNextChild();
            return true;
        });
    ui::enter_presses(Command1);
    connect(Command1, &QPushButton::clicked, this, &vat_ready::make_file);
}

void vat_ready::make_file() {
    const Module1& m = module1();
    if (!msg::ask_yes(text::kPrepareWarning, text::kPrepareWarningTitle)) return;
    PrepareRequest req;
    req.old_file = Text1_->text();
    req.options.under_cot = c1_->isChecked();
    req.options.ayurvedic = C3_->isChecked();
    req.options.transfer_suppliers = Check1_->isChecked();
    // With a blank path the lock is not looked up and no code is asked; the request goes to
    // prepare_for_vat with rerun_code empty.
    if (!req.old_file.trimmed().isEmpty()) {
        // The re-run code of a locked file is asked before the file is held.
        const auto locked = preparation_locked(m.data_file_path, ui::painting_retry());
        // No answer about the lock counts as not locked here, so the request then carries no
        // re-run code.
        if (locked.value_or(false)) {
            msg::InputRequest ask;
            ask.prompt = text::kEnterPasswordDot;
            ask.title = text::kSecurityTitle;
            ask.password = true;
            req.rerun_code = msg::input(ask);
            // Only a cancelled box stops here. A typed code is not checked in this window but
            // travels in the request.
            if (!req.rerun_code) {
                msg::show(text::plain_box(text::kInvalidPassword));
                return;
            }
        }
    }
    purchases::ImportSource src;
    src.scratch_dir = scratch_dir(m.program_dir);
    const PrepareResult r =
        prepare_for_vat(m.data_file_path, m.user_id, req, src, ui::painting_retry());
    ui::show_outcome(r.outcome);
    if (!r.outcome.ok) {
        // The focus moves only when the outcome names the path as its field; after other failures
        // it stays where it was.
        if (r.outcome.focus == PrepareField::Path) Text1_->setFocus();
        return;
    }
    // Reached only after a successful preparation. Whether the lock is declined, made or fails
    // with its own box, the window closes, since the preparation itself is done.
    if (msg::ask_yes(text::kLockQuestion, text::kLockTitle, msg::Answer::Yes))
        ui::show_outcome(lock_preparation(m.data_file_path, m.user_id, ui::painting_retry()));
    ui::close_window_frame(this);
}

void vat_ready::open(QWidget* main) {
    const Module1& m = module1();
    // Another user gets neither the question nor a message.
    if (!m.is_super_user()) return;
    msg::InputRequest ask;
    ask.prompt = text::kEnterPassword;
    ask.title = text::kProductTitle;
    ask.password = true;
    const auto code = msg::input(ask);
    // Any other answer does nothing.
    if (!code ||
        !preparation_code_matches(m.data_file_path, m.user_id, *code, ui::painting_retry()))
        return;
    // The code is asked before this point, so it is needed even to bring an open window to the
    // front. The pointer turns null when the window is closed and deleted.
    static QPointer<vat_ready> w;
    if (w) {
        ui::bring_to_front(w);
        return;
    }
    w = new vat_ready;
    ui::show_in_main(w, main);
}

}  // namespace qb::vat

QB_REGISTER_WINDOW(vat_ready, [](QWidget* main) { qb::vat::vat_ready::open(main); })
