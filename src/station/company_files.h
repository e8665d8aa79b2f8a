#pragma once
// The names of the company data files in the program directory: which files
// are companies, where a company's file is, and which names may become one.

#include <QString>
#include <QStringList>

namespace qb::station {

inline const QString kCompanyExtension = QStringLiteral(".qdt");

// The longest company name, in UTF-8 bytes: its data file, and the engine's
// journal beside it, must fit the file system's limit on a name.
inline constexpr int kMaxCompanyNameBytes = 240;

// The company names of the program directory: every *.qdt file but those whose
// lower-cased name is like "qorb*.qdt", without the extension, in directory order.
QStringList list_companies(const QString& program_dir);

// The data file of a company.
QString company_file(const QString& program_dir, const QString& company);

// True when a trimmed name can be a file name in the program directory: no path
// separator, no "..", no character a file system refuses, not empty.
bool is_safe_company_name(const QString& name);

// True when the program directory holds a file of this name in any case.
bool file_exists_any_case(const QString& program_dir, const QString& file_name);

}  // namespace qb::station
