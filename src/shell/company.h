#pragma once
// The company data files of the program directory (named as in
// station/company_files.h): their numbers, and making a new one from the
// template.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "core/outcome.h"
#include "station/company_files.h"

namespace qb::shell {

inline const QString kTemplateName = QStringLiteral("Qorb.qdt");

// What the name box makes of typed text: the lower-cased text with a capital at
// the start of each word (after a blank or a full stop); the unchanged text when
// that cannot be done.
QString company_name_as_typed(const QString& text);

// The company number of a data file as the login reads it: the whole-number
// value of super.password. It keys the company's rights rows in report.sec.
std::int16_t company_number_of(const QString& stored);

struct CompanyNumber {
    QString name;
    std::int16_t number = 0;
};

// The listed companies with their numbers, in list order. A file that cannot
// be read as a company file is left out.
std::vector<CompanyNumber> company_numbers(const QString& program_dir,
                                           const db::RetryPolicy& policy = {});

// The number a new company gets: one above every number in use, by the
// companies of the program directory and by the rights rows of report.sec (so
// rows left by a company that is gone never pass to a new one); 1 at first.
std::int16_t next_company_number(const QString& program_dir, const db::RetryPolicy& policy = {});

// A company of the program directory by its name (compared upper-cased and
// trimmed, as the chooser compares), else by its number; nullopt when none.
std::optional<CompanyNumber> find_company(const QString& program_dir, const QString& name_or_number,
                                          const db::RetryPolicy& policy = {});

struct NewCompany {
    Outcome outcome;  // done with the company number as its code; else the box to show
    QString company;  // the trimmed name, when made
};

// Makes a new company data file from the template under "<trimmed name>.qdt",
// with the name in super.co_name and the next free company number in
// super.password. The file is made under a temporary name and moved into place
// only when complete. Refuses a name that is listed already (compared
// upper-cased and trimmed), an unsafe or over-long name, and any existing file;
// nothing is written then, and a failure removes whatever it made.
NewCompany create_company(const QString& program_dir, const QString& typed_name,
                          const QStringList& listed, const db::RetryPolicy& policy = {});

}  // namespace qb::shell
