#pragma once
// A program directory with one company file "Firm" holding a few stock
// batches, bill lines and users, a rights file with rows, and the shared
// state of a logged-in user.

#include <QProcess>
#include <QString>
#include <QVariant>
#include <memory>

#include "core/db/database.h"
#include "support/temp_dir.h"

namespace qb::testing {

class ExitFixture {
  public:
    explicit ExitFixture(int user_id = 1);
    ~ExitFixture();

    QString company;  // the data file
    QString rights;   // report.sec
    TempProgramDir dir;

    // One value read from a data file.
    QVariant value(const QString& sql) const;
    QVariant rights_value(const QString& sql) const;
    void exec(const QString& sql, const db::Params& params = {}) const;
    bool clerk_logged() const;
    void make_backup_folder() const;

    // A second station holding the company file in `mode` ("exclusive",
    // "readonly") until `hold_ms` has passed (< 0: until stopped).
    void hold(const QString& mode, int hold_ms, bool write = false);
    void release();

  private:
    std::unique_ptr<QProcess> holder_;
};

}  // namespace qb::testing
