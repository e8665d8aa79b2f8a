// Backup copies of the company file, and the drives they may go to.

#include "shell/backup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/db/database.h"
#include "core/password.h"
#include "core/platform/drives.h"
#include "exit_fixture.h"
#include "shell/login.h"

namespace qb {
namespace {

using platform::Drive;
using platform::DriveKind;

// The copy opens as a sound data file; its firm's name, or "" when it cannot.
QString firm_in(const QString& copy) {
    // A DbError and an integrity check that gives anything but the single row "ok" both end in an
    // empty string. One comparison with the firm's name therefore tests soundness and content
    // together, but a mismatch does not tell which of them failed.
    try {
        auto db = db::Database::open(copy, db::OpenMode::SharedReadOnly);
        if (db->integrity_check() != QStringList{QStringLiteral("ok")}) return {};
        return db->scalar(QStringLiteral("SELECT co_name FROM super")).toString();
    } catch (const db::DbError&) {
        return {};
    }
}

class BackupTest : public ::testing::Test {
  protected:
    // The source is f.company whatever name is passed; `company` sets only the name of the copy
    // inside the backup folder.
    Outcome to_hard_disk(const QString& company = QStringLiteral("Firm"),
                         const db::RetryPolicy& policy = {}) {
        return shell::backup_to_hard_disk(f.dir.path(), company, f.company, policy);
    }
    QString backup_path(const QString& company = QStringLiteral("Firm")) const {
        return f.dir.file(QStringLiteral("backup/") + company);
    }
    testing::ExitFixture f;
};

TEST_F(BackupTest, CopyTakenWhileAnotherStationReadsIsASoundDataFile) {
    f.make_backup_folder();
    // With -1 the reader stays until release(), so the whole backup runs under its lock. Releasing
    // before the call would leave nothing to test.
    f.hold(QStringLiteral("readonly"), -1);
    const Outcome r = to_hard_disk();
    f.release();
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    EXPECT_EQ(r.message.text, u"Backup done.");
    EXPECT_EQ(firm_in(backup_path()), u"MEDIPLUS PHARMA");
    // The fixture adds two batches to inventory, so a count of 2 shows that the stock came along
    // and not just the super table that firm_in reads.
    auto copy = db::Database::open(backup_path(), db::OpenMode::SharedReadOnly);
    EXPECT_EQ(copy->scalar(QStringLiteral("SELECT COUNT(*) FROM inventory")).toInt(), 2);
    EXPECT_FALSE(QFile::exists(backup_path() + QStringLiteral(".part")));
}

TEST_F(BackupTest, WaitsForAStationWritingAndCopiesItsWholeEvent) {
    f.make_backup_folder();
    // hold() returns once the lock is reported, so the backup starts inside the 300 ms during
    // which the other station has the file.
    f.hold(QStringLiteral("exclusive"), 300, true);
    int waits = 0;
    db::RetryPolicy policy;
    // The count proves that the backup really met the lock. Without it the test would also pass if
    // the writer had finished first.
    policy.on_busy = [&](int) { ++waits; };
    const Outcome r = to_hard_disk(QStringLiteral("Firm"), policy);
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    EXPECT_GT(waits, 0);
    auto copy = db::Database::open(backup_path(), db::OpenMode::SharedReadOnly);
    // The fixture creates t empty and the test writes nothing to it, so this value can only come
    // from the other station's write.
    EXPECT_EQ(copy->scalar(QStringLiteral("SELECT v FROM t")).toString(), u"half");
    EXPECT_EQ(copy->integrity_check(), QStringList{QStringLiteral("ok")});
}

TEST_F(BackupTest, AFailedCopyKeepsTheLastGoodBackup) {
    f.make_backup_folder();
    // This first copy is the one that has to survive the failure below.
    ASSERT_TRUE(to_hard_disk().ok);
    // The data file is damaged: a plain file copy would carry the damage over.
    QFile damaged(f.company);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(QByteArray(8192, 'x'));
    // Closing flushes the buffered bytes, so the backup reads the damaged content from the disk.
    damaged.close();

    const Outcome r = to_hard_disk();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.text.endsWith(u". Backup not done."));
    // The ending ". Backup not done." is itself 18 characters long, so a greater size means that
    // some text stands before it.
    EXPECT_GT(r.message.text.size(), 18) << "the engine's words come first";
    EXPECT_EQ(firm_in(backup_path()), u"MEDIPLUS PHARMA");
    EXPECT_FALSE(QFile::exists(backup_path() + QStringLiteral(".part")));
}

TEST_F(BackupTest, OnAFreshDirectoryMakesTheBackupFolder) {
    // The fixture does not make this folder. Checking that first means the later success can only
    // come from the backup having made it.
    ASSERT_FALSE(QDir(f.dir.file(QStringLiteral("backup"))).exists());
    const Outcome r = to_hard_disk();
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    EXPECT_EQ(firm_in(backup_path()), u"MEDIPLUS PHARMA");
}

TEST_F(BackupTest, WhereTheFolderCannotBeMadeFailsWithTheSystemsWords) {
    // A plain file takes the name that the folder needs, so no directory can be made there and no
    // path below it can be opened.
    QFile plain(f.dir.file(QStringLiteral("backup")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const Outcome r = to_hard_disk();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message.text, u"Not a directory. Backup not done.");
    EXPECT_EQ(r.message.title, QString());
}

TEST_F(BackupTest, ALaterBackupReplacesTheEarlierAndCompaniesSitSideBySide) {
    f.make_backup_folder();
    ASSERT_TRUE(to_hard_disk().ok);
    // The name changes between the two backups, so the copy shows which of them it came from.
    f.exec(QStringLiteral("UPDATE super SET co_name = 'MEDIPLUS NEW'"));
    ASSERT_TRUE(to_hard_disk().ok);
    ASSERT_TRUE(to_hard_disk(QStringLiteral("Other Firm")).ok);
    EXPECT_EQ(firm_in(backup_path()), u"MEDIPLUS NEW");
    EXPECT_EQ(firm_in(backup_path(QStringLiteral("Other Firm"))), u"MEDIPLUS NEW");
    // Three backups leave two files: the second "Firm" replaced the first, and "Other Firm" has
    // its own. A leftover partial file would raise the count.
    EXPECT_EQ(QDir(f.dir.file(QStringLiteral("backup"))).entryList(QDir::Files).size(), 2);
}

TEST_F(BackupTest, ABackupCopiedBackIsACompanyFileToLogInTo) {
    // The stored value is the hash, while check_user below gets the plain word. It is set before
    // the backup so that it travels inside the copy.
    f.exec(QStringLiteral("UPDATE users SET password = ? WHERE userid = 1"),
           {hash_password(QStringLiteral("secret"))});
    f.make_backup_folder();
    ASSERT_TRUE(to_hard_disk().ok);
    // QFile::copy refuses to overwrite an existing file, so the original has to go first.
    QFile::remove(f.company);
    ASSERT_TRUE(QFile::copy(backup_path(), f.company));
    shell::CheckedUser user;
    const auto outcome =
        shell::check_user(f.company, QStringLiteral("SUPER"), QStringLiteral("secret"), user);
    EXPECT_TRUE(outcome.ok) << outcome.message.text.toStdString();
    EXPECT_EQ(user.id, 1);
}

TEST_F(BackupTest, ACompanyNameCannotLeaveTheBackupFolder) {
    f.make_backup_folder();
    // Joined to the backup folder, "../Firm" would land in the program directory, ".." is that
    // directory itself, and an empty name leaves just the folder. None of them names a file inside
    // it.
    for (const QString& name : {QStringLiteral("../Firm"), QStringLiteral(".."), QString()}) {
        EXPECT_FALSE(to_hard_disk(name).ok) << name.toStdString();
    }
    EXPECT_FALSE(QFile::exists(f.dir.file(QStringLiteral("Firm"))));
}

TEST_F(BackupTest, OnlyRemovableDrivesAndWritableCdsTakeABackup) {
    struct Case {
        DriveKind kind;
        bool writable;
        bool taken;
    };
    // The fixed and network drives are writable and still refused, so the kind decides first. For
    // a CD the writable flag then makes the difference.
    const Case cases[] = {
        {DriveKind::Removable, true, true}, {DriveKind::CdRom, true, true},
        {DriveKind::CdRom, false, false},   {DriveKind::Fixed, true, false},
        {DriveKind::Network, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own root, drive1 to drive5, so a file copied in one case cannot
        // satisfy or spoil the check of another. The same number labels a failure.
        const QString root = f.dir.file(QStringLiteral("drive%1").arg(++n));
        QDir().mkpath(root);
        Drive d;
        d.root = root;
        d.kind = c.kind;
        d.writable = c.writable;
        const Outcome r = shell::backup_to_drive(d, QStringLiteral("Firm"), f.company);
        EXPECT_EQ(r.ok, c.taken) << n;
        EXPECT_EQ(r.message.text, c.taken ? u"BURN / COPY OPERATION COMPLETE"
                                          : u"YOU HAVE NOT SELECTED CD WRITER / REMOVABLE DISK")
            << n;
        EXPECT_EQ(QFile::exists(root + QStringLiteral("/Firm")), c.taken) << n;
    }
}

// The tree built here has the shape of the Linux sysfs block directory. Its root is passed to
// block_device_kind, so the result does not depend on the drives of the machine running the test.
TEST(DriveKindTest, ReadsTheKindFromTheBlockDeviceList) {
    QTemporaryDir sys;
    // The file closes when the lambda ends, so its text is on disk before anything reads it. A
    // failed ASSERT in here leaves only the lambda, not the test.
    auto put = [&](const QString& file, const char* text) {
        QDir().mkpath(QFileInfo(sys.filePath(file)).path());
        QFile f(sys.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    put(QStringLiteral("sda/removable"), "0\n");
    put(QStringLiteral("sdb/removable"), "1\n");
    put(QStringLiteral("mmcblk0/removable"), "1\n");
    put(QStringLiteral("nvme0n1/removable"), "0\n");
    put(QStringLiteral("sr0/removable"), "1\n");
    put(QStringLiteral("sdc/removable"), "1\n");
    // sdb and sdc both say removable 1; this extra file is what makes sdc a CdRom instead of a
    // Removable.
    put(QStringLiteral("sdc/device/type"), "5\n");
    struct Case {
        const char* device;
        DriveKind expected;
    };
    // Partitions have no entry of their own and must be traced to their disk: sda2 to sda, but
    // mmcblk0p1 to mmcblk0 and nvme0n1p2 to nvme0n1, where the disk's name itself ends in a digit.
    // The last three have no entry at all and count as Fixed.
    const Case cases[] = {
        {"/dev/sda2", DriveKind::Fixed},      {"/dev/sdb1", DriveKind::Removable},
        {"/dev/sdb", DriveKind::Removable},   {"/dev/mmcblk0p1", DriveKind::Removable},
        {"/dev/nvme0n1p2", DriveKind::Fixed}, {"/dev/sr0", DriveKind::CdRom},
        {"/dev/sdc", DriveKind::CdRom},       {"/dev/mapper/root", DriveKind::Fixed},
        {"tmpfs", DriveKind::Fixed},          {"/dev/sdz1", DriveKind::Fixed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::block_device_kind(QString::fromLatin1(c.device), sys.path()),
                  c.expected)
            << c.device;
}

}  // namespace
}  // namespace qb
