#pragma once
// The long lists (every product): entries held once in a list model that
// several lists share, instead of an item per entry in each list.

#include <QString>
#include <initializer_list>

#include "core/outcome.h"

class QComboBox;

namespace qb::ui {

// Fills every list from one model of the entries: the lists share it, and
// size themselves from the longest entry's length instead of measuring each
// entry's text. Each entry carries its code as the item's data; nothing is
// chosen.
void fill_shared(std::initializer_list<QComboBox*> lists, const Choices& entries);

}  // namespace qb::ui
