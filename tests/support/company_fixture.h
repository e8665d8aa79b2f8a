#pragma once
// Company files for tests: copies of a template made by our own code, built
// once per test process.

#include <QString>

#include "support/temp_dir.h"

namespace qb::testing {

// Path of this process's template company file (made on first use; never
// change it: copy it).
QString template_file();
// Copies the template into the program directory as Qorb.qdt; returns its path.
QString make_template(const TempProgramDir& dir);
// Copies the template into the program directory as "<name>.qdt" and returns
// its path. The super user has no usable password until a test sets one.
QString make_company(const TempProgramDir& dir, const QString& name);

}  // namespace qb::testing
