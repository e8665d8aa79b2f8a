#pragma once
// The journal rules every writer keeps, checked from the rows themselves:
// each row two existing, different accounts and an amount other than 0; a
// voucher's rows share one date; debits equal credits per voucher and over
// the whole journal; and the store's account balance equals a sum made here.

#include <QString>
#include <QStringList>

namespace qb::testing {

// The problems found in a company file's journal (empty when it is sound).
QStringList journal_problems(const QString& file);

}  // namespace qb::testing
