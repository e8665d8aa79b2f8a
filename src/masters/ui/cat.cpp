/*
 * Runs the window that adds a category: SAVE passes the two boxes to masters::save_category, and
 * the outcome decides whether they are emptied for the next one.
 */
#include "masters/ui/cat.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/module1.h"
#include "masters/categories.h"
#include "masters/products_text.h"
#include "masters/ui/product_windows_kit.h"
#include "ui/entry_conventions.h"
#include "ui/window_registry.h"

namespace qb::masters {

namespace t = products_text;
using namespace product_ui;

cat::cat(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cat"));
    // The window is made with new on each opening, so closing it has to free it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::kAddCategoryCaption);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    Text1_ = ui::make_box(this, QStringLiteral("Text1"), 50, t::kHintCategoryName);
    ui::fit_to_name(Text1_);
    Text2_ = ui::make_box(this, QStringLiteral("Text2"), 50, t::kHintCategoryTag);
    form->addRow(QStringLiteral("Name"), Text1_);
    form->addRow(QStringLiteral("Tag"), Text2_);
    Command1_ = make_button(this, QStringLiteral("Command1"), QStringLiteral("&SAVE"),
                            t::kHintCategorySave);
    lay->addWidget(Command1_);
    Label2_ = make_hint_line(this);
    lay->addWidget(Label2_);
    new ui::EntryConventions(this, Label2_);
    connect(Command1_, &QPushButton::clicked, this, &cat::save_category);
}

void cat::save_category() {
    // Disabled until the call returns, so a second click cannot start another save meanwhile.
    Command1_->setEnabled(false);
    // The masters:: prefix is needed: without it the name would mean this member function, which
    // takes no arguments.
    const Outcome o = masters::save_category(module1().data_file_path, Text1_->text(), Text2_->text());
    Command1_->setEnabled(true);
    // After a refusal the boxes keep their text, so it can be corrected and saved again.
    if (show_outcome(o)) {
        Text1_->clear();
        Text2_->clear();
    }
    Text1_->setFocus();
}

}  // namespace qb::masters

QB_REGISTER_WINDOW(cat, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::cat, main);
})
