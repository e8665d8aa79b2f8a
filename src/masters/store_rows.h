#pragma once
// The row shapes the masters stores read and write again and again.

#include <QString>
#include <QStringList>

#include "core/db/database.h"
#include "core/outcome.h"

namespace qb::masters::store {

// The texts of one column of every row the statement answers.
QStringList column_texts(db::Database& db, const QString& sql, const QString& column);
// A choice for every row the statement answers: its text and its code column.
Choices choices(db::Database& db, const QString& sql, const QString& text_column,
                const QString& code_column);
// Inserts one row of the given columns (their names come from the program,
// never from outside); the columns left out keep their defaults.
void insert_row(db::Database& db, const QString& table, const QStringList& columns,
                const db::Params& values);

}  // namespace qb::masters::store
