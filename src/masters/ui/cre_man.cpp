/*
 * Adds manufacturers through the boxes and lists of the shared MakerForm. The constructor wires
 * the save button and fills the lists; a save passes the entry to masters::save_manufacturer and
 * hands the outcome to after_save.
 */
#include "masters/ui/cre_man.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/module1.h"
#include "masters/ui/product_windows_kit.h"
#include "ui/window_registry.h"

namespace qb::masters {

cre_man::cre_man(QWidget* parent) : MakerForm(false, parent) {
    setObjectName(QStringLiteral("cre_man"));
    connect(save_, &QPushButton::clicked, this, &cre_man::save_manufacturer);
    refresh_manufacturer_lists();
    text_[0]->setFocus();
}

void cre_man::save_manufacturer() {
    // Disabled before the write starts, so a second click cannot start another save meanwhile.
    save_->setEnabled(false);
    const Outcome o = masters::save_manufacturer(module1().data_file_path, entry(), retry());
    if (after_save(o)) text_[0]->setFocus();
}

}  // namespace qb::masters

QB_REGISTER_WINDOW(cre_man, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::cre_man, main);
})
