#pragma once
// A fresh program directory in a temporary folder; the shared state points at it.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace qb::testing {

class TempProgramDir {
  public:
    TempProgramDir();
    ~TempProgramDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
};

// A fresh program directory laid out as the program makes it (template,
// report.sec, emit.mdb, layouts), the super user's password "secret".
class LaidOutDir : public TempProgramDir {
  public:
    LaidOutDir();
};

// Path of the test helper executables built next to the tests.
QString helper_path(const QString& name);

// A file's bytes, to see that a step left it untouched (empty when unreadable).
QByteArray bytes_of(const QString& path);

}  // namespace qb::testing
