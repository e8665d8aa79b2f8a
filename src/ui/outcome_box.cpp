/*
 * Reads a list's current code from its item data; a null list or an entry without data gives
 * nothing.
 */
#include "ui/outcome_box.h"

namespace qb::ui {

std::optional<qint64> chosen_code(const QComboBox* list) {
    if (!list) return std::nullopt;
    const int i = list->currentIndex();
    if (i < 0) return std::nullopt;
    if (list->isEditable() && list->currentText() != list->itemText(i)) return std::nullopt;
    const QVariant v = list->itemData(i);
    if (!v.isValid()) return std::nullopt;
    return v.toLongLong();
}

}  // namespace qb::ui
