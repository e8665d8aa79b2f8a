/*
 * Builds the template company file once per process and copies it into a test's program directory
 * under the wanted name.
 */
#include "support/company_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "core/schema/template.h"

namespace qb::testing {

namespace {

QString copy_to(const QString& target) {
    // QFile::copy does not overwrite, so an earlier copy has to go first.
    QFile::remove(target);
    if (!QFile::copy(template_file(), target))
        throw std::runtime_error("cannot copy the template to " + target.toStdString());
    // The copy takes over the template's permissions; this makes sure the owner can write to it.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

}  // namespace

QString template_file() {
    // Static, so the folder outlives each call and is deleted when the process ends.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(schema::kTemplateFileName);
        schema::make_template(p);
        return p;
    }();
    return path;
}

QString make_template(const TempProgramDir& dir) {
    return copy_to(dir.file(schema::kTemplateFileName));
}

QString make_company(const TempProgramDir& dir, const QString& name) {
    return copy_to(dir.file(name + QStringLiteral(".qdt")));
}

}  // namespace qb::testing
