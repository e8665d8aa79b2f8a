#pragma once
// The About window: the firm whose data file is open, the program's
// description, and the system-information button.

#include <QDialog>

class QLabel;

namespace qb::shell {

class frmAbout : public QDialog {
    Q_OBJECT
  public:
    explicit frmAbout(QWidget* parent = nullptr);
    void StartSysInfo();  // cmdSysInfo

  private:
    QLabel* lblTitle_;
};

}  // namespace qb::shell
