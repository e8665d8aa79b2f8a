/*
 * Runs a given statement and copies the wanted columns out of its rows, in the order of the rows,
 * or builds a one-row insert.
 */
#include "masters/store_rows.h"

namespace qb::masters::store {

QStringList column_texts(db::Database& db, const QString& sql, const QString& column) {
    QStringList out;
    for (const db::Row& r : db.query(sql)) out << r.text(column);
    return out;
}

Choices choices(db::Database& db, const QString& sql, const QString& text_column,
                const QString& code_column) {
    Choices out;
    for (const db::Row& r : db.query(sql))
        out.push_back({r.text(text_column), r.integer(code_column)});
    return out;
}

// Values pair with columns by position: columns a and b give "(a,b) VALUES (?,?)", so `values`
// must hold two entries in that order.
void insert_row(db::Database& db, const QString& table, const QStringList& columns,
                const db::Params& values) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(u','), marks.join(u',')),
            values);
}

}  // namespace qb::masters::store
