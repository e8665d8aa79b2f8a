/*
 * Builds a temporary program directory, makes it the global one and fills it with the layouts,
 * then upgrades a private company file that the destructor deletes.
 */
#include "program_copy.h"

#include <QDir>
#include <QFile>

#include "core/db/database.h"
#include "core/module1.h"
#include "core/schema/upgrade.h"
#include "five_years.h"

namespace qb::bench {

ProgramCopy::ProgramCopy(const QString& layouts) {
    module1().program_dir = dir.path();
    const QDir src(layouts);
    for (const QString& f : src.entryList(QDir::Files))
        QFile::copy(src.filePath(f), dir.filePath(f));
    company = working_copy(five_year_file());
    // Opened exclusively for the upgrade, then closed so that benchmarks can open the file.
    auto db = db::Database::open(company, db::OpenMode::Exclusive);
    schema::upgrade_company_file(*db);
    db->close();
}

ProgramCopy::~ProgramCopy() {
    QFile::remove(company);
    QFile::remove(company + QStringLiteral("-journal"));
}

}  // namespace qb::bench
