/*
 * Works out the next free number of a table from its highest value, once the names and the open
 * mode have passed their tests.
 */
#include "masters/common_numbering.h"

#include <QRegularExpression>

namespace qb::masters {

qint64 next_code(db::Database& db, const QString& table, const QString& column) {
    // SQL cannot bind a table or column name, so both are pasted into the statement and must first
    // match a plain identifier.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(table).hasMatch() || !identifier.match(column).hasMatch())
        throw db::DbError(QStringLiteral("not a table or column name"), table + u'.' + column, 1,
                          1);
    if (db.mode() != db::OpenMode::Exclusive)
        throw db::DbError(QStringLiteral("numbering needs the exclusive open"), table, 1, 1);
    const QVariant max = db.scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(column, table));
    // The maximum over no rows is NULL, which gives 1; a highest value of 41 gives 42.
    return max.isNull() ? 1 : max.toLongLong() + 1;
}

}  // namespace qb::masters
