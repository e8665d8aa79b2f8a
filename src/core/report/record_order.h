#pragma once
// The order of the records the engine sorts itself.

#include <QtGlobal>
#include <vector>

#include "core/report/engine_parts.h"

namespace qb::report::detail {

// The places of `recs` in the order of their keys: compare() on each key in
// turn, key k reversed where descending[k]; records with equal keys keep
// their order. Throws what compare() throws for keys it cannot compare.
std::vector<quint32> key_order(const std::vector<Record>& recs,
                               const std::vector<bool>& descending);

}  // namespace qb::report::detail
