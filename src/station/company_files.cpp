/*
 * Maps between company names and data files in the program directory by looking at file names
 * alone; no file is opened. list_companies strips the extension that company_file puts back.
 */
#include "station/company_files.h"

#include <QDir>
#include <QRegularExpression>

namespace qb::station {

QStringList list_companies(const QString& program_dir) {
    QStringList out;
    const QDir dir(program_dir);
    const QStringList files =
        dir.entryList({QStringLiteral("*.qdt"), QStringLiteral("*.QDT"), QStringLiteral("*.Qdt")},
                      QDir::Files, QDir::Unsorted);
    for (const QString& f : files) {
        if (!f.endsWith(kCompanyExtension, Qt::CaseInsensitive)) continue;
        if (f.toLower().startsWith(QStringLiteral("qorb"))) continue;
        // The 4 is the length of ".qdt": "Shop.qdt" gives "Shop".
        const QString name = f.left(f.size() - 4);
        // Names that differ only in the case of their extension would otherwise be listed twice.
        if (!out.contains(name)) out << name;
    }
    return out;
}

QString company_file(const QString& program_dir, const QString& company) {
    return QDir(program_dir).filePath(company + kCompanyExtension);
}

bool is_safe_company_name(const QString& name) {
    if (name.trimmed().isEmpty()) return false;
    if (name.contains(QStringLiteral(".."))) return false;
    if (name.startsWith(u'.')) return false;
    static const QRegularExpression bad(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    return !bad.match(name).hasMatch();
}

bool file_exists_any_case(const QString& program_dir, const QString& file_name) {
    const QDir dir(program_dir);
    // Hidden and system files have to be asked for by name, or entryList leaves them out and a
    // taken name would look free.
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (f.compare(file_name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace qb::station
