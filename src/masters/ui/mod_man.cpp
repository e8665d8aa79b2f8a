/*
 * Adds loading, changing and deleting to the shared manufacturer form. Each of the three actions
 * takes its code from the inherited select_ list and does nothing when none is chosen. The
 * database work is done by functions of the same names in the masters namespace, which is why
 * those calls are written with masters:: in front.
 */
#include "masters/ui/mod_man.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/messages.h"
#include "core/module1.h"
#include "masters/products_text.h"
#include "masters/ui/product_windows_kit.h"
#include "ui/window_registry.h"

namespace qb::masters {

namespace t = products_text;

mod_man::mod_man(QWidget* parent) : MakerForm(true, parent) {
    setObjectName(QStringLiteral("mod_man"));
    connect(save_, &QPushButton::clicked, this, &mod_man::modify_manufacturer);
    connect(delete_, &QPushButton::clicked, this, &mod_man::delete_manufacturer);
    // Enter and Esc reach Select: Enter loads, Esc closes the window.
    ui::on_key(select_, [this](int key, const QString&) {
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
        // Returning false leaves other keys to the list's normal handling, so arrows and letters
        // still work. Key_Return is the main key and Key_Enter the one on the keypad.
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        load_manufacturer();
        return true;
    });
    refresh_manufacturer_lists();
    select_->setFocus();
}

void mod_man::load_manufacturer() {
    const auto code = product_ui::chosen_code(select_);
    if (!code) return;
    std::optional<ManufacturerRecord> r;
    if (!read_or_say(
            [&] { r = masters::load_manufacturer(module1().data_file_path, *code, retry()); }) ||
        !r)
        return;
    // Reached only when the read succeeded and a record was found; otherwise the boxes are left
    // unchanged.
    fill_boxes(*r);
    text_[0]->setFocus();
}

void mod_man::modify_manufacturer() {
    const auto code = product_ui::chosen_code(select_);
    if (!code) return;
    save_->setEnabled(false);
    const Outcome o = masters::modify_manufacturer(module1().data_file_path, *code, entry(), retry());
    if (after_save(o)) select_->setFocus();
}

void mod_man::delete_manufacturer() {
    const auto code = product_ui::chosen_code(select_);
    if (!code) return;
    // Stays disabled through the question and the deletion, so a second click cannot start another
    // one. The button is enabled again below on success, decline and refusal alike.
    delete_->setEnabled(false);
    const Outcome o = masters::delete_manufacturer(
        module1().data_file_path, *code,
        [] {
            return msg::ask_yes(t::kDeleteMaker, t::kTitleConfirmation, msg::Answer::Yes,
                                msg::Icon::None);
        },
        retry());
    // Deleted or declined alike, the lists are read again; a refusal shows its box.
    if (product_ui::show_outcome(o) || !o.has_message()) refresh_manufacturer_lists();
    delete_->setEnabled(true);
    select_->setFocus();
}

}  // namespace qb::masters

QB_REGISTER_WINDOW(mod_man, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::mod_man, main);
})
