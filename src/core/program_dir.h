#pragma once
// The program directory: the files the program finds in its working directory
// (the template, the rights file, the clock file, the layouts, the splash
// sound), how a fresh one is laid out, and the scratch databases private to
// one running program.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace qb {

inline const QString kRightsFileName = QStringLiteral("report.sec");
inline const QString kClockFileName = QStringLiteral("emit.mdb");
inline const QString kSplashFileName = QStringLiteral("com.mus");
inline const QString kBackupFolderName = QStringLiteral("backup");

// temp.mdb, report.mdb, orders.mdb; ledger_view.mdb holds the ledger view's
// own print rows, so that its print never touches the ledger prints' table.
enum class ScratchDb { Temp, Report, Orders, LedgerView };

// "temp.mdb", "report.mdb", "orders.mdb" or "ledger_view.mdb".
QString scratch_file_name(ScratchDb which);
// The folder of this running program's scratch databases:
// <program_dir>/scratch/<host>-<pid>. Two stations, or two programs on one
// station, never share it.
QString scratch_dir(const QString& program_dir);
// Path of a scratch database of this running program, made from the
// declaration on first use. Its callers empty the tables they fill.
// Throws db::DbError when the file cannot be made.
QString scratch_db_path(const QString& program_dir, ScratchDb which);

// The splash sound: a one-second tone as a 16-bit PCM wave file.
QByteArray splash_wave();

// Lays out a fresh program directory in `dir`: the template Qorb.qdt with the
// super user's password set to `super_password`, report.sec, emit.mdb, every
// file of `layouts_dir` (a missing or empty folder is fine), com.mus and the
// folder backup. Everything is made in a hidden folder beside `dir` and moved
// into place only when complete, so an interrupted setup leaves no `dir`.
// Refuses, touching nothing, when `dir` exists and is not an empty folder, or
// the password is empty. `after_step`, when given, is called with the name of
// each file made in the hidden folder (a test stops a setup there). Returns ""
// on success, else what went wrong.
QString lay_out_program_dir(const QString& dir, const QString& super_password,
                            const QString& layouts_dir,
                            const std::function<void(const QString&)>& after_step = {});

// Writes the rights row of a user for a company into report.sec, replacing
// the row they had: the named rights set, every other one cleared; every
// right when `rights` is empty. Returns "" on success, else what went wrong
// (an unknown right, a missing rights file).
QString grant_rights(const QString& program_dir, int user_id, int company_id,
                     const QStringList& rights = {});

}  // namespace qb
