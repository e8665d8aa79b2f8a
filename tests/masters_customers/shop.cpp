/*
 * Makes a company file in a temporary directory and points the shared state at it, so the code
 * under test and the tests' own queries work on the same file.
 */
#include "shop.h"

#include <QDir>
#include <QFile>

#include "core/module1.h"
#include "support/company_fixture.h"

namespace qb::testing {

Shop::Shop() {
    path_ = make_company(dir_, QStringLiteral("shop"));
    module1().data_file_path = path_;
}

std::unique_ptr<db::Database> Shop::open() const {
    return db::Database::open(path_, db::OpenMode::Shared);
}

qint64 Shop::count(const QString& sql, const db::Params& p) const {
    return open()->scalar(sql, p).toLongLong();
}

qint64 Shop::add_product(const QString& name, const QString& packing) const {
    // Insert and id go through one connection, because SQLite keeps the last insert id per
    // connection.
    auto db = open();
    db->exec(QStringLiteral("INSERT INTO medicines (mname, packing) VALUES (?, ?)"),
             {name, packing});
    return db->last_insert_id();
}

void Shop::copy_layouts() const {
    const QDir src(QStringLiteral(QB_LAYOUTS_DIR));
    for (const QString& f : src.entryList(QDir::Files))
        QFile::copy(src.filePath(f), QDir(dir()).filePath(f));
}

}  // namespace qb::testing
