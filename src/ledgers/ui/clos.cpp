/*
 * Lets the user browse to a company file and carries its closing balances or racks into the
 * current file. Both the drive list and the folder list lead to set_folder(), which sets folder_
 * and refills the lists from it. The two buttons differ only in the CarryKind they pass to
 * carry_from_old_file, along with chosen_file() and the current data file.
 */
#include "ledgers/ui/clos.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>

#include "core/module1.h"
#include "ledgers/balances_text.h"
#include "ledgers/carry.h"
#include "ledgers/ui/print_window_kit.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::ledgers {

namespace t = text;

clos::clos(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("clos"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::kCarryCaption);
    Drive1_ = new QComboBox(this);
    Drive1_->setObjectName(QStringLiteral("Drive1"));
    // The roots and the mounted volumes stand for the drives.
    QStringList roots{QDir::rootPath()};
    // The root path is already in the list and is usually a mounted volume as well, so roots seen
    // before are skipped.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !roots.contains(v.rootPath())) roots << v.rootPath();
    Drive1_->addItems(roots);
    Dir1_ = new QListWidget(this);
    Dir1_->setObjectName(QStringLiteral("Dir1"));
    File1_ = new QListWidget(this);
    File1_->setObjectName(QStringLiteral("File1"));
    auto* Command1 =
        ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Get Closing Balances"));
    auto* Command2 =
        ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("Transfer Rack_ID"));

    auto* lay = new QGridLayout(this);
    lay->addWidget(Drive1_, 0, 0);
    lay->addWidget(Dir1_, 1, 0);
    lay->addWidget(File1_, 0, 1, 2, 1);
    lay->addWidget(Command1, 2, 0);
    lay->addWidget(Command2, 2, 1);

    // textActivated is sent only for a choice by the user, so the setCurrentIndex() in
    // set_folder() does not call back into it.
    connect(Drive1_, &QComboBox::textActivated, this,
            [this](const QString& root) { set_folder(root); });
    connect(Dir1_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The full path is built before set_folder() clears Dir1, which deletes this item. For
        // ".." in /data/old it is /data/old/.., which canonicalPath() turns into /data.
        set_folder(QDir(folder_).absoluteFilePath(item->text()));
    });
    connect(Command1, &QPushButton::clicked, this, &clos::get_closing_balances);
    connect(Command2, &QPushButton::clicked, this, &clos::transfer_racks);
    const QString start = module1().program_dir;
    set_folder(start.isEmpty() ? QDir::currentPath() : start);
    print_ui::install_keys(this, [this](QObject* w) { return w == Dir1_; });
}

void clos::set_folder(const QString& folder) {
    const QDir dir(folder);
    // A folder that does not exist changes nothing: folder_ and the lists stay as they were.
    if (!dir.exists()) return;
    folder_ = dir.canonicalPath();
    // The drive list shows the volume the folder lies on.
    const int drive = Drive1_->findText(QStorageInfo(folder_).rootPath());
    // A volume that is not in the list, such as one mounted after the window opened, leaves the
    // drive shown as it was.
    if (drive >= 0) Drive1_->setCurrentIndex(drive);
    Dir1_->clear();
    if (!dir.isRoot()) Dir1_->addItem(QStringLiteral(".."));
    Dir1_->addItems(
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    // Clearing the list also drops the chosen file, so a choice does not outlast a change of
    // folder. Qt matches the name filter without regard to case, so .QDT files are listed too.
    File1_->clear();
    File1_->addItems(
        dir.entryList({QStringLiteral("*.qdt")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

QString clos::chosen_file() const {
    const QListWidgetItem* item = File1_->currentItem();
    // A list can have a current item that is not selected, for instance when it has just received
    // the focus; that does not count as a choice.
    if (!item || !item->isSelected()) return {};
    return QDir(folder_).filePath(item->text());
}

void clos::get_closing_balances() {
    // With no file chosen the path passed on is empty, and the outcome shown is whatever
    // carry_from_old_file answers to that.
    ui::show_outcome(
        carry_from_old_file(CarryKind::ClosingBalances, chosen_file(), module1().data_file_path));
}

void clos::transfer_racks() {
    ui::show_outcome(
        carry_from_old_file(CarryKind::Racks, chosen_file(), module1().data_file_path));
}

void clos::open(QWidget* main) {
    static QPointer<clos> w;
    print_ui::open_once<clos>(w, main, [] { return new clos; });
}

}  // namespace qb::ledgers

QB_REGISTER_WINDOW(clos, [](QWidget* main) { qb::ledgers::clos::open(main); })
