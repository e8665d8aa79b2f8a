/*
 * Lets the user pick a composition, lists its products and shows the facts of the product clicked.
 * The constructor reads the compositions from the data file, Enter in Combo1 leads to
 * list_composition_products, and a click in List1 leads to show_product_facts. The two steps are
 * joined by the product code stored in the List1 items. All reads go through read_or_say, so a
 * failed read ends the step instead of filling a list.
 */
#include "masters/ui/contents.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

#include "core/module1.h"
#include "masters/equivalents.h"
#include "masters/products_text.h"
#include "masters/ui/product_windows_kit.h"
#include "ui/window_registry.h"

namespace qb::masters {

namespace t = products_text;
using namespace product_ui;

contents::contents(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("contents"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::kCompositionsCaption);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), false);
    form->addRow(QStringLiteral("Contents"), Combo1_);
    auto* lists = new QHBoxLayout;
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    List2_ = new QListWidget(this);
    List2_->setObjectName(QStringLiteral("List2"));
    lists->addWidget(List1_);
    lists->addWidget(List2_);
    lay->addLayout(lists);
    // Keys go to the widget that has the focus, so the handler is put on the window and on its
    // three lists. Escape closes from any of them, while Enter acts just in Combo1 and is left
    // unhandled elsewhere.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(Combo1_),
                       static_cast<QWidget*>(List1_), static_cast<QWidget*>(List2_)})
        ui::on_key(w, [this, w](int key, const QString&) {
            if (key == Qt::Key_Escape) {
                close();
                return true;
            }
            if (w == Combo1_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                list_composition_products();
                return true;
            }
            return false;
        });
    connect(List1_, &QListWidget::itemClicked, this, &contents::show_product_facts);

    read_or_say([this] { Combo1_->addItems(composition_texts(module1().data_file_path)); });
    if (Combo1_->count() > 0) Combo1_->setCurrentIndex(0);
}

void contents::list_composition_products() {
    if (Combo1_->currentIndex() < 0) {
        show_outcome(Outcome::refuse(t::kIvalidSelection, t::kTitleInvalidData, msg::Icon::Critical,
                                     Field::None));
        return;
    }
    // Emptied before the read, so after a failed read no products of the previous composition stay
    // under the new choice.
    List1_->clear();
    Choices products;
    if (!read_or_say([&] {
            products = composition_products(module1().data_file_path, Combo1_->currentText());
        }))
        return;
    for (const Choice& c : products) {
        auto* item = new QListWidgetItem(c.text, List1_);
        // The code travels with the item because show_product_facts looks the product up by code,
        // not by its text.
        item->setData(Qt::UserRole, c.code);
    }
}

void contents::show_product_facts() {
    List2_->clear();
    QListWidgetItem* item = List1_->currentItem();
    if (!item) return;
    read_or_say([&] {
        List2_->addItems(
            product_facts(module1().data_file_path, item->data(Qt::UserRole).toLongLong()));
    });
}

}  // namespace qb::masters

QB_REGISTER_WINDOW(contents, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::contents, main);
})
