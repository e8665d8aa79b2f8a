#pragma once
// The drives a backup can be written to: the mounted volumes, each with its
// kind (fixed, removable, CD) read from the kernel's block-device list.

#include <QString>
#include <vector>

namespace qb::platform {

enum class DriveKind { Fixed, Removable, CdRom, Network };

struct Drive {
    QString root;    // mount point
    QString device;  // e.g. /dev/sdb1
    QString label;   // shown in the drive list
    DriveKind kind = DriveKind::Fixed;
    bool writable = false;
};

inline const QString kSysBlock = QStringLiteral("/sys/block");

// The kind of a block device ("/dev/sdb1", "/dev/sr0", "/dev/mmcblk0p1"):
// a CD for sr*/scd* devices or a SCSI type of 5, removable when the whole
// disk's "removable" flag under `sys_block` is 1, else fixed.
DriveKind block_device_kind(const QString& device, const QString& sys_block = kSysBlock);

// The mounted volumes that hold a file system on a device or a network share,
// in mount-point order.
std::vector<Drive> mounted_drives(const QString& sys_block = kSysBlock);

// A backup copy may go to a removable volume, or to a CD mounted writable.
bool takes_backup(const Drive& d);

// Starts the operating system's system-information tool; false when there is
// none (always, on this platform).
bool start_system_info_tool();

}  // namespace qb::platform
