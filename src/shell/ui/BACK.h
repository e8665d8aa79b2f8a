#pragma once
// The exit window: the only way out of the main window. Every choice but
// Cancel clears the user's logged-in mark first; the program then ends at
// once (No Back Up) or after a backup copy succeeded. A failed copy or a
// wrong drive leaves the window open.

#include <QDialog>
#include <functional>
#include <vector>

#include "core/platform/drives.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace qb::shell {

class BACK : public QDialog {
    Q_OBJECT
  public:
    using DriveSource = std::function<std::vector<platform::Drive>()>;
    // `drives` lists the drives of the drive list (the mounted volumes when empty).
    explicit BACK(QWidget* parent = nullptr, DriveSource drives = {});

    void hard_disk_backup();  // Command1
    void no_backup();         // Command2
    void show_drives();       // Command3
    void burn_help();         // SSCommand1
    void burn();              // ssc1
    void cancel();            // Command4

    // The window's size and place when the drive frame opens, in pixels.
    static constexpr int kExpandedHeight = 230;
    static constexpr int kMoveUpBy = 100;
    static constexpr int kHighestTop = 130;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool handle_key(int key);
    void clear_mark();

    DriveSource drive_source_;
    std::vector<platform::Drive> drives_;
    QPushButton* Command1_;
    QPushButton* Command2_;
    QPushButton* Command3_;
    QPushButton* Command4_;
    QGroupBox* Frame1_;
    QComboBox* Drive1_;
    QPushButton* ssc1_;
    QPushButton* SSCommand1_;
};

}  // namespace qb::shell
