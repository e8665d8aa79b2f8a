#pragma once
// A fresh program directory laid out as the program makes it, with the
// template as the company file in use.

#include <QString>
#include <QStringList>

#include "support/temp_dir.h"

namespace qb::testing {

inline constexpr int kCompany = 7;

struct MainDir {
    MainDir();
    LaidOutDir dir;
    QString data_file;
    // Logs in as the user (shared state only) and, unless he is the super
    // user, writes his rights row: the named rights set, the others cleared;
    // every right when none is named.
    void log_in(int user_id, const QStringList& rights = {}) const;
    // Runs a statement on the company file.
    void exec(const QString& sql, const QList<QVariant>& params = {}) const;
};

}  // namespace qb::testing
