/*
 * Loads a product into the boxes, saves changes to it and deletes it. Combo5_ drives the window:
 * loading, saving and deleting each read the product's code from it and return at once when there
 * is none. The shared boxes sit in boxes_, while the discontinued mark is a separate check box
 * that the methods here must load, save and clear themselves.
 */
#include "masters/ui/mod_med.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/module1.h"
#include "masters/products_text.h"
#include "masters/ui/product_windows_kit.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/window_registry.h"

namespace qb::masters {

namespace t = products_text;
using namespace product_ui;

mod_med::mod_med(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mod_med"));
    // Closing the window, also by Esc in the list, makes Qt delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::kModifyProductCaption);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    Combo5_ = ui::make_list(this, QStringLiteral("Combo5"), true, t::kHintSelectMedicine);
    form->addRow(QStringLiteral("Select( &5 )"), Combo5_);
    boxes_.build(this, form, true);
    Check1_ = new QCheckBox(t::kDiscontinued, this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    lay->addWidget(Check1_);
    auto* row = new QHBoxLayout;
    Command1_ = make_button(this, QStringLiteral("Command1"), QStringLiteral("&SAVE"), t::kHintSave);
    Command4_ = make_button(this, QStringLiteral("Command4"), QStringLiteral("&DELETE "),
                            t::kHintDeleteMedicine);
    Command3_ = make_button(this, QStringLiteral("Command3"), QStringLiteral("&Refresh List"),
                            t::kHintRefreshLists);
    row->addWidget(Command1_);
    row->addWidget(Command4_);
    row->addWidget(Command3_);
    lay->addLayout(row);
    Label2_ = make_hint_line(this);
    lay->addWidget(Label2_);
    new ui::EntryConventions(this, Label2_);
    // Enter and Esc reach Select: Enter loads the product, Esc closes the window.
    ui::on_key(Combo5_, [this](int key, const QString&) {
        // True marks the key as handled here; false, further down, lets the list treat it as
        // usual.
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        load_product();
        return true;
    });
    connect(Command1_, &QPushButton::clicked, this, &mod_med::modify_product);
    connect(Command4_, &QPushButton::clicked, this, &mod_med::delete_product);
    connect(Command3_, &QPushButton::clicked, this, &mod_med::refresh_list);
    refresh_list();
}

void mod_med::refresh_list() {
    // Each list is filled right after its own read. If the manufacturer read fails, the product
    // list is already new while the maker and category lists keep their old entries.
    read_or_say([this] {
        const QString& file = module1().data_file_path;
        fill_shared({Combo5_}, product_choices(file));
        fill(boxes_.maker, manufacturer_choices(file));
        fill(boxes_.category, category_choices(file));
    });
    // Runs after a failed read as well, so the focus ends on the list either way.
    Combo5_->setFocus();
}

void mod_med::load_product() {
    const auto code = chosen_code(Combo5_);
    if (!code) return;
    std::optional<ProductRecord> p;
    // Covers both a failed read and a code with no product behind it. Returning before the first
    // setText() avoids a half-filled form.
    if (!read_or_say([&] { p = masters::load_product(module1().data_file_path, *code); }) || !p)
        return;
    boxes_.name->setText(p->name);
    boxes_.packing->setText(p->packing);
    boxes_.rack->setText(p->rack);
    boxes_.stl->setText(QString::number(p->stock_level));
    boxes_.ol->setText(QString::number(p->order_level));
    Check1_->setChecked(p->discontinued);
    // The record holds codes, not names, so the entries are picked by code. This needs the lists
    // that refresh_list() filled earlier.
    choose_code(boxes_.maker, p->manufacturer);
    choose_code(boxes_.category, p->category);
    boxes_.tex->set_date(p->created);
    boxes_.name->setFocus();
}

void mod_med::modify_product() {
    const auto code = chosen_code(Combo5_);
    if (!code) return;
    ProductEntry e = boxes_.entry();
    // Check1_ is not part of boxes_, so its state is added to the entry by hand.
    e.discontinued = Check1_->isChecked();
    const Outcome o = masters::modify_product(module1().data_file_path, *code, e);
    // A refusal keeps everything typed and sends the focus to the field at fault. The product list
    // is handled apart because it lies outside boxes_; field() may give null, and then the focus
    // does not move.
    if (!show_outcome(o)) {
        if (o.focus == Field::Select) Combo5_->setFocus();
        else if (QWidget* f = boxes_.field(o.focus)) f->setFocus();
        return;
    }
    boxes_.clear();
    boxes_.stl->clear();
    boxes_.ol->clear();
    // Cleared so that the mark of this product is not carried into the next save.
    Check1_->setChecked(false);
    Combo5_->setFocus();
}

void mod_med::delete_product() {
    const auto code = chosen_code(Combo5_);
    if (!code) return;
    // The question is passed as a callback, so masters::delete_product() decides when to ask it.
    const Outcome o = masters::delete_product(module1().data_file_path, *code, [] {
        return msg::ask_yes(t::kDeleteMedicine, t::kTitleConfirmation, msg::Answer::Yes,
                            msg::Icon::None);
    });
    // Takes out the deleted entry without reading the lists again. The current index still points
    // at it because nothing has changed the list since the code was read.
    if (show_outcome(o)) Combo5_->removeItem(Combo5_->currentIndex());
    // A refusal leaves the focus where it was; a decline sends it back to the list.
    if (o.ok || o.focus == Field::Select) Combo5_->setFocus();
}

}  // namespace qb::masters

QB_REGISTER_WINDOW(mod_med, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::mod_med, main);
})
