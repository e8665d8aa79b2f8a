#pragma once
// A program directory for the benchmarks that run reports or write: the
// layouts copied into a temporary folder made the program's directory, and a
// working copy of the five-year file brought up to the declared indexes as the
// login's upgrade does.
//
//   static qb::bench::ProgramCopy f(QStringLiteral(QB_LAYOUTS_DIR));
//   ... f.company, f.dir.path() ...    // the working copy goes with f

#include <QString>
#include <QTemporaryDir>

namespace qb::bench {

struct ProgramCopy {
    QTemporaryDir dir;
    QString company;
    // `layouts`: the folder whose files are copied into the program directory.
    explicit ProgramCopy(const QString& layouts);
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;
    ~ProgramCopy();
};

}  // namespace qb::bench
