/*
 * Builds the product boxes for the add and the modify window, and turns their contents into a
 * ProductEntry. build() has to run first, since the other methods use the pointers it sets. The
 * modify flag changes hints and typing rules but not the set of boxes.
 */
#include "masters/ui/product_boxes.h"

#include <QComboBox>
#include <QLineEdit>

#include "masters/products_text.h"
#include "masters/ui/product_windows_kit.h"
#include "ui/date_box.h"

namespace qb::masters::product_ui {

namespace t = products_text;

void ProductBoxes::build(QWidget* parent, QFormLayout* form, bool modify) {
    // Qt's default tab order follows the order of creation, so this sequence has to match the rows
    // added below.
    name = ui::make_box(parent, QStringLiteral("Text1(0)"), 50,
                    modify ? t::kHintMedicineName : t::kHintProductName);
    ui::fit_to_name(name);
    packing = ui::make_box(parent, QStringLiteral("Text1(1)"), 25, t::kHintPacking);
    allow_only(packing, QStringLiteral("0123456789"));
    stl = make_level_box(parent, QStringLiteral("stl"), t::kHintMinStock);
    tex = ui::make_date_box(parent, QStringLiteral("tex"));
    ol = make_level_box(parent, QStringLiteral("ol"), t::kHintOrderLevel);
    maker = ui::make_list(parent, QStringLiteral("Combo1"), true,
                      modify ? t::kHintMedicineManufacturer : t::kHintManufacturer);
    category = ui::make_list(parent, QStringLiteral("Combo2"), false,
                         modify ? t::kHintMedicineCategory : t::kHintCategory);
    rack = ui::make_box(parent, QStringLiteral("Text1(2)"), 25);
    // The add window capitalises the names as they are typed; both turn quotes
    // and colons into a back-quote, and "&" in the name into "And ".
    apply_text_rules(name, TypedRule::BackQuoteAll, true, !modify);
    apply_text_rules(rack, TypedRule::BackQuoteAll, false, !modify);
    // allow_only() already stops typed characters other than digits, so here the rule matters for
    // text arriving another way, such as a paste.
    if (!modify) apply_text_rules(packing, TypedRule::BackQuoteAll, false, true);
    form->addRow(QStringLiteral("Product"), name);
    form->addRow(QStringLiteral("Packing"), packing);
    form->addRow(QStringLiteral("Min Stock"), stl);
    form->addRow(QStringLiteral("Date Of Creation"), tex);
    form->addRow(QStringLiteral("Order Level"), ol);
    form->addRow(QStringLiteral("Manufacturer"), maker);
    form->addRow(QStringLiteral("Category"), category);
    form->addRow(QStringLiteral("Rack ID"), rack);
}

ProductEntry ProductBoxes::entry() const {
    ProductEntry e;
    e.name = name->text();
    e.packing = packing->text();
    e.min_stock = stl->text();
    e.order_level = ol->text();
    e.created = tex->date();
    // Both lists give the code of the chosen entry, not its text.
    e.manufacturer = chosen_code(maker);
    e.category = chosen_code(category);
    e.rack = rack->text();
    return e;
}

// Min stock, order level and date keep their values, so the next product starts from them.
void ProductBoxes::clear() {
    name->clear();
    packing->clear();
    rack->clear();
    choose_none(maker);
    choose_none(category);
}

// Gives the box an outcome's field refers to. Fields not listed give null, including min stock,
// order level and rack, so callers must test the result.
QWidget* ProductBoxes::field(Field f) const {
    switch (f) {
        case Field::Name: return name;
        case Field::Packing: return packing;
        case Field::Manufacturer: return maker;
        case Field::Category: return category;
        case Field::Date: return tex;
        default: return nullptr;
    }
}

}  // namespace qb::masters::product_ui
