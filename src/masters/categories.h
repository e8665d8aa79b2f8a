#pragma once
// Categories as the category windows keep them. Names are stored trimmed and
// in capitals and are unique whatever their case. Each write is one event;
// a data file that cannot be read answers the outcome's read_failed.

#include <QString>
#include <functional>
#include <optional>

#include "masters/products_outcome.h"
#include "masters/products_records.h"

namespace qb::masters {

// Add window SAVE. A blank tag is not written.
Outcome save_category(const QString& data_file, const QString& name, const QString& tag);
// Every category by name, carrying its code; refused with "NOTHING TO MODIFY."
// when there is none.
struct CategoryList {
    Choices choices;
    Outcome outcome;
};
CategoryList category_list(const QString& data_file);
struct CategoryLoad {
    std::optional<CategoryRecord> category;
    Outcome outcome;  // the refusal when the category is gone
};
CategoryLoad load_category(const QString& data_file, qint64 code);
// Modify window SAVE on the category of `code` (the one loaded): its own name
// is no duplicate; a blank tag keeps the stored tag.
Outcome modify_category(const QString& data_file, qint64 code, const QString& name,
                        const QString& tag);
// Refused while any product names the category.
Outcome delete_category(const QString& data_file, qint64 code,
                        const std::function<bool()>& confirm);

}  // namespace qb::masters
