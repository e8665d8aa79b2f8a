/*
 * Takes the entry for a new product, saves it and makes the boxes ready for the next one.
 * ProductBoxes holds the fields, and the window adds the save and refresh buttons and the hint
 * line. refresh_product_lists fills the manufacturer and category lists, and save_product either
 * puts the focus on the refused field or clears the form.
 */
#include "masters/ui/cre_med.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/module1.h"
#include "masters/products_text.h"
#include "masters/ui/product_windows_kit.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/window_registry.h"

namespace qb::masters {

namespace t = products_text;
using namespace product_ui;

cre_med::cre_med(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cre_med"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::kAddProductCaption);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    boxes_.build(this, form, false);
    auto* row = new QHBoxLayout;
    Command1_ = make_button(this, QStringLiteral("Command1"), QStringLiteral("&SAVE"), t::kHintSave);
    Command3_ = make_button(this, QStringLiteral("Command3"), QStringLiteral("&Refresh Lists"),
                            t::kHintRefreshLists);
    row->addWidget(Command1_);
    row->addWidget(Command3_);
    lay->addLayout(row);
    Label2_ = make_hint_line(this);
    lay->addWidget(Label2_);
    new ui::EntryConventions(this, Label2_);
    // Del in the Manufacturer box clears the choice.
    ui::on_key(boxes_.maker, [this](int key, const QString&) {
        if (key != Qt::Key_Delete) return false;
        choose_none(boxes_.maker);
        return true;
    });
    connect(Command1_, &QPushButton::clicked, this, &cre_med::save_product);
    connect(Command3_, &QPushButton::clicked, this, &cre_med::refresh_product_lists);

    // The lists must be filled before the next line can choose the first category; with no
    // categories the choice is left alone.
    refresh_product_lists();
    if (boxes_.category->count() > 0) boxes_.category->setCurrentIndex(0);
    boxes_.tex->set_date(QDate::currentDate());
}

void cre_med::refresh_product_lists() {
    // Both lists are read in one guarded step: if the manufacturers cannot be read, the categories
    // are not tried. The focus goes to the name box in either case.
    read_or_say([this] {
        const QString& file = module1().data_file_path;
        fill(boxes_.maker, manufacturer_choices(file));
        fill(boxes_.category, category_choices(file));
    });
    boxes_.name->setFocus();
}

void cre_med::save_product() {
    const Outcome o = masters::save_product(module1().data_file_path, boxes_.entry());
    if (!show_outcome(o)) {
        // A refused save keeps what was typed. The outcome names the field at fault, and field()
        // may give null when no box belongs to it.
        if (QWidget* f = boxes_.field(o.focus)) f->setFocus();
        return;
    }
    // Clearing comes first because it would wipe the starting values set below: today's date and 0
    // in stl and ol.
    boxes_.clear();
    boxes_.tex->set_date(QDate::currentDate());
    boxes_.stl->setText(QStringLiteral("0"));
    boxes_.ol->setText(QStringLiteral("0"));
    boxes_.name->setFocus();
}

}  // namespace qb::masters

QB_REGISTER_WINDOW(cre_med, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::cre_med, main);
})
