/*
 * Turns the picks of the product list window into what the report engine takes: a layout file
 * name, a title formula and a selection formula. product_list_choices reads the lists that fill
 * the window; plan_product_list then works on the request alone and does not touch the data file.
 * Both answer nullopt when they refuse, and write the reason to `refusal` if the caller passed a
 * pointer.
 */
#include "masters/product_list.h"

#include <QStringList>

#include "core/report/formula.h"
#include "masters/categories_store.h"
#include "masters/manufacturers_store.h"
#include "masters/products_text.h"

namespace qb::masters {

namespace t = products_text;

std::optional<ProductListRun> plan_product_list(const ProductListRequest& r, Outcome* refusal) {
    auto refuse = [&](const QString& message, Field focus) -> std::optional<ProductListRun> {
        if (refusal)
            *refusal =
                Outcome::refuse(message, t::kTitleInvalidData, msg::Icon::Information, focus);
        return std::nullopt;
    };
    using Kind = ListPick::Kind;
    if (r.manufacturer.kind == Kind::None) return refuse(t::kInvalidData, Field::Manufacturer);
    if (r.category.kind == Kind::None) return refuse(t::kInvalidData, Field::Category);

    QStringList conditions;
    // The dates are looked at only with the date filter on, so an invalid date in an unused box
    // does not block the list.
    if (r.by_creation_date) {
        if (!r.from.isValid()) return refuse(t::kInvalidDate, Field::From);
        if (!r.to.isValid()) return refuse(t::kInvalidDate, Field::To);
        conditions << QStringLiteral("{medicines.prod_dt} in ") + report::date_literal(r.from) +
                          QStringLiteral(" to ") + report::date_literal(r.to);
    }
    const bool one_maker = r.manufacturer.kind == Kind::One;
    const bool one_category = r.category.kind == Kind::One;
    if (one_maker)
        conditions << QStringLiteral("{manufacturers.man_name}=") +
                          report::quote_text(r.manufacturer.name);
    // The category is matched by its code, the number medicines.category holds, while the maker
    // above is matched by name in the manufacturers table.
    if (one_category)
        conditions << QStringLiteral("{medicines.category}=") +
                          report::number_literal(static_cast<double>(r.category.code));

    QString title;
    QString stem = QStringLiteral("med_list");
    bool format_honoured = true;
    if (one_maker && one_category) {
        // One arg call with both names fills %1 and %2 in a single pass, so a maker's name that
        // itself contains %2 is left as it is.
        title = t::kListTitleBoth.arg(r.manufacturer.name, r.category.name);
    } else if (one_maker) {
        title = t::kListTitleMaker.arg(r.manufacturer.name);
        stem = QStringLiteral("med_list_man");
        // The list of one maker has no alphabetical layout, so r.alphabetical is ignored here.
        // That makes ten layouts: med_list and med_list_cat in four forms each, med_list_man in
        // two.
        format_honoured = false;
    } else if (one_category) {
        title = t::kListTitleCategory.arg(r.category.name);
        stem = QStringLiteral("med_list_cat");
    } else {
        title = t::kListTitleAll;
    }

    ProductListRun run;
    // The prefixes have a fixed order: dates, alphabetical and one category give
    // d_alp_med_list_cat.qrb; the same request for one maker gives d_med_list_man.qrb.
    run.layout = (r.by_creation_date ? QStringLiteral("d_") : QString()) +
                 (format_honoured && r.alphabetical ? QStringLiteral("alp_") : QString()) + stem +
                 QStringLiteral(".qrb");
    run.title = QStringLiteral("hd = ") + report::quote_text(title);
    run.selection = conditions.join(QStringLiteral(" and "));
    return run;
}

std::optional<ProductListChoices> product_list_choices(const QString& data_file,
                                                       Outcome* refusal) {
    ProductListChoices c;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
        c.manufacturers = store::manufacturer_choices(*db);
        c.categories = store::category_choices(*db);
    } catch (const db::DbError& err) {
        if (refusal) *refusal = Outcome::read_failed(err.message());
        return std::nullopt;
    }
    // Only missing manufacturers refuse the window; an empty category list is passed on.
    if (c.manufacturers.empty()) {
        if (refusal)
            *refusal = Outcome::refuse(t::kNoManufacturer, t::kTitleNotTracedStop,
                                       msg::Icon::Critical, Field::None);
        return std::nullopt;
    }
    return c;
}

}  // namespace qb::masters
