#include "main_fixture.h"

#include <stdexcept>

#include "core/db/database.h"
#include "core/module1.h"
#include "core/program_dir.h"
#include "station/rights.h"

namespace qb::testing {

MainDir::MainDir() {
    data_file = dir.file(QStringLiteral("Qorb.qdt"));
    module1().data_file_path = data_file;
    module1().company_id = kCompany;
}

void MainDir::log_in(int user_id, const QStringList& rights) const {
    Module1& m = module1();
    m.user_id = user_id;
    m.user_name = user_id == 1 ? QStringLiteral("SUPER") : QStringLiteral("CLERK");
    if (user_id != 1) {
        const QString err = grant_rights(dir.path(), user_id, kCompany, rights);
        if (!err.isEmpty()) throw std::runtime_error(err.toStdString());
        // What login keeps: the row the main window applies.
        m.rights_row = station::read_rights_row(dir.path(), user_id, kCompany);
    } else {
        m.rights_row.reset();
    }
}

void MainDir::exec(const QString& sql, const QList<QVariant>& params) const {
    auto db = db::Database::open(data_file, db::OpenMode::Exclusive);
    db->exec(sql, db::Params(params.begin(), params.end()));
}

}  // namespace qb::testing
