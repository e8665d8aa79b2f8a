#pragma once
// Backup copies of the company data file: to <program_dir>/backup/<company>
// or to the root of a removable volume, under the company's name without an
// extension.
//
// The copy is taken through the database engine while holding a read lock on
// the file, so no station can write while it is read and the copy is one
// consistent state. It is written under a temporary name and renamed over the
// earlier copy only once complete: a failed backup leaves the last good one.

#include <QString>

#include "core/db/database.h"
#include "core/outcome.h"
#include "core/platform/drives.h"

namespace qb::shell {

// <program_dir>/backup/<company_name>
QString hard_disk_backup_path(const QString& program_dir, const QString& company_name);

// The hard-disk backup; the folder `backup` is made when it is missing. Done
// says "Backup done."; a failure gives the system's or the engine's words
// followed by ". Backup not done.". The open of the data file is retried by
// `policy` while another station holds it exclusively.
Outcome backup_to_hard_disk(const QString& program_dir, const QString& company_name,
                            const QString& data_file, const db::RetryPolicy& policy = {});

// The backup to a drive of the drive list: refused as a wrong selection unless
// the drive takes backups (platform::takes_backup). Done says "BURN / COPY
// OPERATION COMPLETE"; a failure gives the system's or the engine's words.
Outcome backup_to_drive(const platform::Drive& drive, const QString& company_name,
                        const QString& data_file, const db::RetryPolicy& policy = {});

}  // namespace qb::shell
