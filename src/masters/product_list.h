#pragma once
// The product list: which of its ten layouts runs, with which title and which
// selection, for the choices of the list window.

#include <QDate>
#include <QString>
#include <optional>

#include "masters/products_outcome.h"

namespace qb::masters {

// A choice in the Manufacturer or Category list of the product list window.
struct ListPick {
    enum class Kind { None, All, One };
    Kind kind = Kind::None;
    QString name;  // One: the name as listed
    qint64 code = 0;

    static ListPick all() { return {Kind::All, {}, 0}; }
    static ListPick one(const QString& name, qint64 code) { return {Kind::One, name, code}; }
};

struct ProductListRequest {
    ListPick manufacturer;
    ListPick category;
    bool alphabetical = true;  // false: Group By Manufacturer
    bool by_creation_date = false;
    QDate from;  // invalid when the box holds no date
    QDate to;
};

// What a run hands the report engine.
struct ProductListRun {
    QString layout;     // file name, e.g. "d_alp_med_list_cat.qrb"
    QString title;      // formula 0: "hd = '...'"
    QString selection;  // empty: every product
};

// The run for the request, or the refusal (with the box to focus).
std::optional<ProductListRun> plan_product_list(const ProductListRequest& r, Outcome* refusal);

// The Manufacturer and Category lists of the window, without their "ALL".
struct ProductListChoices {
    Choices manufacturers;
    Choices categories;
};
// Refused with "NO MANUFACTURER FOUND" when the data file has no manufacturer.
std::optional<ProductListChoices> product_list_choices(const QString& data_file,
                                                       Outcome* refusal);

}  // namespace qb::masters
