/*
 * Runs the window that renames, annotates or deletes a category. Enter in the list loads the
 * chosen category into the boxes and notes its number in loaded_; SAVE works only while that
 * number is still the one chosen. Choosing another entry or refilling the list clears loaded_, so
 * a category must be loaded again before the next change. DELETE goes by the list's choice alone
 * and needs no loading.
 */
#include "masters/ui/cat_mod.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/module1.h"
#include "masters/categories.h"
#include "masters/products_text.h"
#include "masters/ui/product_windows_kit.h"
#include "ui/entry_conventions.h"
#include "ui/window_registry.h"

namespace qb::masters {

namespace t = products_text;
using namespace product_ui;

cat_mod::cat_mod(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cat_mod"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::kModifyCategoryCaption);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), false, t::kHintCategorySelect);
    Text1_ = ui::make_box(this, QStringLiteral("Text1"), 50, t::kHintCategoryNewName);
    Text2_ = ui::make_box(this, QStringLiteral("Text2"), 50, t::kHintCategoryNote);
    form->addRow(QStringLiteral("Select( &5 )"), Combo1_);
    form->addRow(QStringLiteral("Name"), Text1_);
    form->addRow(QStringLiteral("Tag"), Text2_);
    auto* row = new QHBoxLayout;
    Command1_ = make_button(this, QStringLiteral("Command1"), QStringLiteral("&SAVE"));
    Command2_ = make_button(this, QStringLiteral("Command2"), QStringLiteral("&DELETE"));
    Command4_ = make_button(this, QStringLiteral("Command4"), QStringLiteral("&Refresh Lists"));
    row->addWidget(Command1_);
    row->addWidget(Command2_);
    row->addWidget(Command4_);
    lay->addLayout(row);
    Label2_ = make_hint_line(this);
    lay->addWidget(Label2_);
    new ui::EntryConventions(this, Label2_);
    // Only Escape and Enter are taken here; other keys return false and go on to the list, so
    // arrows still move the choice.
    ui::on_key(Combo1_, [this](int key, const QString&) {
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        load_category();
        return true;
    });
    // Choosing another category forgets the one loaded.
    connect(Combo1_, &QComboBox::currentIndexChanged, this, [this] { loaded_.reset(); });
    connect(Command1_, &QPushButton::clicked, this, &cat_mod::modify_category);
    connect(Command2_, &QPushButton::clicked, this, &cat_mod::delete_category);
    connect(Command4_, &QPushButton::clicked, this, &cat_mod::refresh_category_list);
    // Runs after the widgets and connections are in place, because it fills the list and sets the
    // focus.
    refresh_category_list();
}

void cat_mod::refresh_category_list() {
    const CategoryList list = category_list(module1().data_file_path);
    // After a failed read the old entries, the choice and loaded_ all stay as they were.
    if (!show_outcome(list.outcome)) {
        Combo1_->setFocus();
        return;
    }
    fill(Combo1_, list.choices);
    Combo1_->setCurrentIndex(0);
    // Needed besides the signal: when index 0 is already current, setCurrentIndex(0) emits
    // nothing, and the old number would survive the refill.
    loaded_.reset();
    Combo1_->setFocus();
}

void cat_mod::load_category() {
    const auto code = chosen_code(Combo1_);
    if (!code) return;
    // r.category is read only after show_outcome has accepted the outcome; on a refusal the boxes
    // and loaded_ are left alone.
    const CategoryLoad r = masters::load_category(module1().data_file_path, *code);
    if (!show_outcome(r.outcome)) {
        Combo1_->setFocus();
        return;
    }
    Text1_->setText(r.category->name);
    Text2_->setText(r.category->tag);
    // Set once the boxes are filled, so loaded_ names the category whose texts they received.
    loaded_ = r.category->code;
    Text1_->setFocus();
}

void cat_mod::modify_category() {
    // Only a category loaded into the boxes can be changed: SAVE right after
    // opening must not rename the first category of the list.
    if (!loaded_ || chosen_code(Combo1_) != loaded_) {
        show_outcome(Outcome::refuse(t::kInvalidSelection, t::kTitleInvalidData,
                                     msg::Icon::Information, Field::Select));
        Combo1_->setFocus();
        return;
    }
    const Outcome o =
        masters::modify_category(module1().data_file_path, *loaded_, Text1_->text(), Text2_->text());
    if (!show_outcome(o)) {
        if (o.focus == Field::Name) Text1_->setFocus();
        return;
    }
    Text1_->clear();
    Text2_->clear();
    // Shows the new name and clears loaded_, so a second SAVE is refused until a category is
    // loaded again.
    refresh_category_list();
}

// The question is handed over as a callback, so masters::delete_category decides when to ask it.
// The boxes and the list are renewed only when show_outcome answers true; either way the focus
// returns to the list.
void cat_mod::delete_category() {
    const auto code = chosen_code(Combo1_);
    if (!code) return;
    const Outcome o = masters::delete_category(module1().data_file_path, *code, [] {
        return msg::ask_yes(t::kDeleteCategory, t::kTitleConfirmationRequired, msg::Answer::Yes,
                            msg::Icon::None);
    });
    if (show_outcome(o)) {
        Text1_->clear();
        Text2_->clear();
        refresh_category_list();
    }
    Combo1_->setFocus();
}

}  // namespace qb::masters

// Each call makes a new window, which WA_DeleteOnClose frees when it is closed.
QB_REGISTER_WINDOW(cat_mod, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::cat_mod, main);
})
