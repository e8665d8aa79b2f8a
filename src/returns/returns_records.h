#pragma once
// The records the credit note's logic shares with its store.

namespace qb::returns {

// The kind of saved bill a returned line refers to.
enum class BillKind { Cash, Credit };

}  // namespace qb::returns
