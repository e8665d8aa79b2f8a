#include "shell/company.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/db/database.h"
#include "core/messages.h"
#include "core/text_rules.h"
#include "shell/messages.h"

namespace qb::shell {

QStringList list_companies(const QString& program_dir) {
    QStringList out;
    const QDir dir(program_dir);
    const QStringList files =
        dir.entryList({QStringLiteral("*.qdt"), QStringLiteral("*.QDT"), QStringLiteral("*.Qdt")},
                      QDir::Files, QDir::Unsorted);
    for (const QString& f : files) {
        if (!f.endsWith(kCompanyExtension, Qt::CaseInsensitive)) continue;
        if (f.toLower().startsWith(QStringLiteral("qorb"))) continue;
        const QString name = f.left(f.size() - 4);
        if (!out.contains(name)) out << name;
    }
    return out;
}

QString company_file(const QString& program_dir, const QString& company) {
    return QDir(program_dir).filePath(company + kCompanyExtension);
}

QString company_name_as_typed(const QString& text) {
    return capitalise_words(text.toLower(), QStringLiteral(" "), QStringLiteral("."), text);
}

bool is_safe_company_name(const QString& name) {
    if (name.trimmed().isEmpty()) return false;
    if (name.contains(QStringLiteral(".."))) return false;
    if (name.startsWith(u'.')) return false;
    static const QRegularExpression bad(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    return !bad.match(name).hasMatch();
}

static bool file_exists_any_case(const QString& program_dir, const QString& file_name) {
    const QDir dir(program_dir);
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (f.compare(file_name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

CreateResult create_company(const QString& program_dir, const QString& typed_name,
                            const QStringList& listed) {
    CreateResult r;
    const QString name = typed_name.trimmed();
    for (const QString& c : listed) {
        if (c.trimmed().toUpper() == name.toUpper()) {
            r.status = CreateResult::Status::Duplicate;
            r.message = text::kDuplicateCompany;
            r.title = text::kDuplicateCompanyTitle;
            return r;
        }
    }
    if (!is_safe_company_name(name)) {
        r.status = CreateResult::Status::UnsafeName;
        r.message = text::kInvalidCompanyName;
        r.title = msg::title(QStringLiteral("INVALID DATA"));
        return r;
    }
    const QString file_name = name + kCompanyExtension;
    if (file_exists_any_case(program_dir, file_name) ||
        file_name.toLower().startsWith(QStringLiteral("qorb"))) {
        r.status = CreateResult::Status::FileExists;
        r.message = text::kCompanyFileExists;
        r.title = msg::title(QStringLiteral("INVALID DATA"));
        return r;
    }
    const QString template_path = QDir(program_dir).filePath(kTemplateName);
    if (!QFileInfo::exists(template_path)) {
        r.status = CreateResult::Status::TemplateMissing;
        r.message = text::kTemplateMissing;
        r.title = msg::title(QStringLiteral("REGRET"));
        return r;
    }
    const QString target = QDir(program_dir).filePath(file_name);
    bool made = false;  // only a file made here is ever removed again
    try {
        {
            auto tpl = db::open_with_retry(template_path, db::OpenMode::SharedReadOnly);
            tpl->vacuum_into(target);
            made = true;
        }
        auto db = db::open_with_retry(target, db::OpenMode::Exclusive);
        db->exec(QStringLiteral("UPDATE super SET co_name = ?"), {name});
        db->close();
    } catch (const db::DbError& e) {
        if (made) QFile::remove(target);
        r.status = CreateResult::Status::Failed;
        r.message = text::kCompanyNotCreated + e.message();
        r.title = msg::title(QStringLiteral("REGRET"));
        return r;
    }
    r.status = CreateResult::Status::Created;
    r.company = name;
    return r;
}

}  // namespace qb::shell
