#pragma once
// The company data files of the program directory: listing them and making a
// new one from the template.

#include <QString>
#include <QStringList>

namespace qb::shell {

inline const QString kTemplateName = QStringLiteral("Qorb.qdt");
inline const QString kCompanyExtension = QStringLiteral(".qdt");

// The company names of the program directory: every *.qdt file but those whose
// lower-cased name is like "qorb*.qdt", without the extension, in directory order.
QStringList list_companies(const QString& program_dir);

// The data file of a company.
QString company_file(const QString& program_dir, const QString& company);

// What the name box makes of typed text: the lower-cased text with a capital at
// the start of each word (after a blank or a full stop); the unchanged text when
// that cannot be done.
QString company_name_as_typed(const QString& text);

// True when a trimmed name can be a file name in the program directory: no path
// separator, no "..", no character a file system refuses, not empty.
bool is_safe_company_name(const QString& name);

struct CreateResult {
    enum class Status { Created, Duplicate, UnsafeName, FileExists, TemplateMissing, Failed };
    Status status = Status::Failed;
    QString company;  // the trimmed name, when created
    QString message;  // for the box, when not created
    QString title;
};

// Makes a new company data file by compacting the template into
// "<trimmed name>.qdt" and writing the name into super.co_name. Refuses a name
// that is listed already (compared upper-cased and trimmed), an unsafe name,
// and any existing file; nothing is written then.
CreateResult create_company(const QString& program_dir, const QString& typed_name,
                            const QStringList& listed);

}  // namespace qb::shell
