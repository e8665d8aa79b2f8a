/*
 * Lists the mounted volumes and sorts them into kinds. mounted_drives takes the volumes from Qt
 * and asks block_device_kind about each local one, which finds the disk's entry under sys_block
 * and reads its flag files. Whatever cannot be determined counts as Fixed, which takes_backup
 * turns down.
 */
#include "core/platform/drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace qb::platform {

namespace {

QString read_flag(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Trimmed because the kernel ends these values with a newline. An unreadable file gives an
    // empty text, which matches no flag.
    return QString::fromLatin1(f.readAll()).trimmed();
}

// "sdb1" -> "sdb", "mmcblk0p1" -> "mmcblk0", "nvme0n1p2" -> "nvme0n1".
QString whole_disk(const QString& name) {
    QString n = name;
    while (!n.isEmpty() && n.back().isDigit()) n.chop(1);
    // A "p" goes only when a digit stands before it: "mmcblk0p" becomes "mmcblk0", but "sdp1" ends
    // as "sdp".
    if (n.size() > 1 && n.back() == u'p' && n.at(n.size() - 2).isDigit()) n.chop(1);
    return n;
}

bool is_network_fs(const QByteArray& type) {
    static const QList<QByteArray> kinds{"nfs",   "nfs4",       "cifs", "smb3",
                                         "smbfs", "fuse.sshfs", "9p"};
    return kinds.contains(type);
}

}  // namespace

DriveKind block_device_kind(const QString& device, const QString& sys_block) {
    QString dev = device;
    const QFileInfo fi(dev);
    // Follows links such as those under /dev/mapper to the real device; a dangling link gives an
    // empty path and so Fixed.
    if (fi.isSymLink()) dev = fi.canonicalFilePath();
    if (!dev.startsWith(QStringLiteral("/dev/"))) return DriveKind::Fixed;
    const QString name = dev.mid(5);
    if (name.isEmpty() || name.contains(u'/')) return DriveKind::Fixed;
    const QDir sys(sys_block);
    QString disk = name;
    // The full name is tried first, because a whole disk may itself end in a digit: "mmcblk0"
    // would otherwise be cut to "mmcblk".
    if (!sys.exists(disk)) disk = whole_disk(name);
    if (disk.startsWith(QStringLiteral("sr")) || disk.startsWith(QStringLiteral("scd")) ||
        read_flag(sys.filePath(disk + QStringLiteral("/device/type"))) == u"5")
        return DriveKind::CdRom;
    if (read_flag(sys.filePath(disk + QStringLiteral("/removable"))) == u"1")
        return DriveKind::Removable;
    return DriveKind::Fixed;
}

std::vector<Drive> mounted_drives(const QString& sys_block) {
    std::vector<Drive> out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        const QString device = QString::fromLocal8Bit(v.device());
        const bool network = is_network_fs(v.fileSystemType());
        // Leaves out kernel and memory file systems such as proc and tmpfs, which have no device
        // under /dev/.
        if (!network && !device.startsWith(QStringLiteral("/dev/"))) continue;
        Drive d;
        d.root = v.rootPath();
        d.device = device;
        d.kind = network ? DriveKind::Network : block_device_kind(device, sys_block);
        d.writable = !v.isReadOnly();
        // displayName() falls back on the mount point when the volume has no name, and the path is
        // then not repeated in brackets.
        d.label = v.displayName() == d.root
                      ? d.root
                      : d.root + QStringLiteral(" [") + v.displayName() + u']';
        out.push_back(d);
    }
    std::sort(out.begin(), out.end(),
              [](const Drive& a, const Drive& b) { return a.root < b.root; });
    return out;
}

bool takes_backup(const Drive& d) {
    return d.kind == DriveKind::Removable || (d.kind == DriveKind::CdRom && d.writable);
}

bool start_system_info_tool() { return false; }

}  // namespace qb::platform
