/*
 * Finds, numbers and creates the company files of the program directory. A company's number is
 * read from its own file, and a new number is set above both those and the ones named in the
 * rights file. Creation runs in a fixed order: check the name, copy the template to a hidden part
 * file, write name and number into it, then rename it into place. A failure after the checks goes
 * through one helper that deletes the part file.
 */
#include "shell/company.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/db/database.h"
#include "core/db/event.h"
#include "core/messages.h"
#include "core/program_dir.h"
#include "core/text_rules.h"
#include "shell/company_store.h"
#include "shell/messages.h"
#include "station/messages.h"

namespace qb::shell {

// The original text is passed along as the last argument, as the fallback for when capitalising
// cannot be done.
QString company_name_as_typed(const QString& text) {
    return capitalise_words(text.toLower(), QStringLiteral(" "), QStringLiteral("."), text);
}

std::int16_t company_number_of(const QString& stored) {
    return static_cast<std::int16_t>(val(stored));
}

std::vector<CompanyNumber> company_numbers(const QString& program_dir,
                                           const db::RetryPolicy& policy) {
    std::vector<CompanyNumber> out;
    for (const QString& name : station::list_companies(program_dir)) {
        try {
            auto db = db::open_with_retry(station::company_file(program_dir, name),
                                          db::OpenMode::SharedReadOnly, policy);
            // A file that stays busy is left out just like an unreadable one, so the result can be
            // shorter than the list of companies.
            if (!db) continue;
            if (const auto number = store::company_number_text(*db))
                out.push_back({name, company_number_of(*number)});
        } catch (const db::DbError&) {
            // not a company file
        }
    }
    return out;
}

// Takes the larger of the highest company number and the highest rights number, then adds one.
// With companies 3 and 7 and rights rows up to 9 the result is 10; with neither, the starting 0
// gives 1.
std::int16_t next_company_number(const QString& program_dir, const db::RetryPolicy& policy) {
    int highest = 0;
    for (const CompanyNumber& c : company_numbers(program_dir, policy))
        highest = std::max<int>(highest, c.number);
    const QString rights = QDir(program_dir).filePath(kRightsFileName);
    if (QFileInfo::exists(rights)) {
        try {
            auto sec = db::open_with_retry(rights, db::OpenMode::SharedReadOnly, policy);
            if (sec) highest = std::max<int>(highest, store::highest_rights_company(*sec));
        } catch (const db::DbError&) {
            // no rows to keep clear of
        }
    }
    // Capped at 32767 so that the cast cannot wrap to a negative number. create_company reads that
    // value as no number left, so the highest number it gives out is 32766.
    return static_cast<std::int16_t>(std::min(highest + 1, int{INT16_MAX}));
}

// All names are tried before any number, so a company named 12 is found ahead of the company
// numbered 12. Text that is neither a listed name nor a whole number gives nullopt.
std::optional<CompanyNumber> find_company(const QString& program_dir, const QString& name_or_number,
                                          const db::RetryPolicy& policy) {
    const std::vector<CompanyNumber> all = company_numbers(program_dir, policy);
    const QString wanted = name_or_number.trimmed().toUpper();
    for (const CompanyNumber& c : all)
        if (c.name.trimmed().toUpper() == wanted) return c;
    bool is_number = false;
    const int number = wanted.toInt(&is_number);
    if (is_number)
        for (const CompanyNumber& c : all)
            if (c.number == number) return c;
    return std::nullopt;
}

NewCompany create_company(const QString& program_dir, const QString& typed_name,
                          const QStringList& listed, const db::RetryPolicy& policy) {
    NewCompany r;
    // Sets the outcome and returns the whole result, so a check can refuse in one statement;
    // r.company stays empty.
    auto refuse = [&](const QString& message, const QString& kind) {
        r.outcome = Outcome::refuse(message, msg::title(kind), msg::Icon::Critical);
        return r;
    };
    const QString name = typed_name.trimmed();
    // Compares with the caller's list, not the directory; the directory itself is checked further
    // down.
    for (const QString& c : listed) {
        if (c.trimmed().toUpper() == name.toUpper()) {
            r.outcome = Outcome::refuse({text::kDuplicateCompany, text::kDuplicateCompanyTitle,
                                         msg::Buttons::OkCancel, msg::Icon::None, std::nullopt});
            return r;
        }
    }
    if (!station::is_safe_company_name(name))
        return refuse(station::text::kInvalidCompanyName, QStringLiteral("INVALID DATA"));
    // The limit counts UTF-8 bytes, not characters: a letter outside ASCII takes two to four
    // bytes, so such names reach it sooner.
    if (name.toUtf8().size() > station::kMaxCompanyNameBytes)
        return refuse(station::text::kCompanyNameTooLong, QStringLiteral("INVALID DATA"));
    const QString file_name = name + station::kCompanyExtension;
    // The directory is searched without regard to case, so names differing only in case count as
    // the same file. The prefix test keeps clear of the template's own name and also refuses
    // longer names such as Qorbit.
    if (station::file_exists_any_case(program_dir, file_name) ||
        file_name.toLower().startsWith(QStringLiteral("qorb")))
        return refuse(text::kCompanyFileExists, QStringLiteral("INVALID DATA"));
    const QString template_path = QDir(program_dir).filePath(kTemplateName);
    if (!QFileInfo::exists(template_path))
        return refuse(text::kTemplateMissing, QStringLiteral("REGRET"));

    // Made under a hidden temporary name that the chooser never lists, and
    // moved into place whole; whatever a failure leaves of it is removed.
    const QString target = QDir(program_dir).filePath(file_name);
    // The random 32-bit value is written as eight hex digits padded with zeros, so 255 becomes
    // 000000ff. This keeps two creations from sharing a part file in practice.
    const QString part =
        QDir(program_dir)
            .filePath(QStringLiteral(".new-company-%1.part")
                          .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')));
    // Works at any stage, since removing a file that is not there does no harm. The journal goes
    // too, as the engine can leave one beside an interrupted write.
    auto failed = [&](const QString& why) {
        QFile::remove(part);
        QFile::remove(part + QStringLiteral("-journal"));
        return refuse(text::kCompanyNotCreated + why, QStringLiteral("REGRET"));
    };
    std::int16_t number = 0;
    try {
        number = next_company_number(program_dir, policy);
        if (number == INT16_MAX) return failed(QStringLiteral("no company number is left"));
        {
            // The inner block ends the template's handle, and with it the shared open, before the
            // copy is written to.
            auto tpl = db::open_with_retry(template_path, db::OpenMode::SharedReadOnly, policy);
            tpl->vacuum_into(part);
        }
    } catch (const db::DbError& e) {
        return failed(e.message());
    }
    QString why;
    // The error handler keeps the engine's words in why and returns a bare cancel; failed then
    // builds the box from them.
    const Outcome named = db::write_event(
        part,
        [&](db::Database& db) {
            store::name_company(db, name, number);
            return Outcome::done();
        },
        policy,
        [&](const db::DbError& e) {
            why = e.message();
            return Outcome::cancelled();
        });
    if (!named.ok) return failed(why);
    // Checked again because another station may have made the file during the copy, and a POSIX
    // rename would replace it without asking.
    if (station::file_exists_any_case(program_dir, file_name))
        return failed(text::kCompanyFileExists);
    // The text for errno is taken before failed runs, as its file removals could overwrite errno.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) !=
        0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    r.outcome = Outcome::done(number);
    r.company = name;
    return r;
}

}  // namespace qb::shell
