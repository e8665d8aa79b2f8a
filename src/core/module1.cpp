/*
 * Keeps the one Module1 record in a function-local static; a reset assigns over it, so references
 * already held stay valid.
 */
#include "core/module1.h"

#include <QDir>

namespace qb {

namespace {
Module1& instance() {
    static Module1 m;
    return m;
}
}  // namespace

Module1& module1() { return instance(); }
void reset_module1() { instance() = Module1{}; }

QString Module1::program_file(const QString& name) const {
    // An absolute name comes back unchanged.
    return QDir(program_dir.isEmpty() ? QDir::currentPath() : program_dir).filePath(name);
}

}  // namespace qb
