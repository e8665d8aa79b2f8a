#pragma once
// Master's Details: the firm's own details, the items per bill and three
// settings of the company. The super user's alone.

#include <QWidget>
#include <array>

#include "shell/settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qb::shell {

class master : public QWidget {
    Q_OBJECT
  public:
    explicit master(QWidget* parent = nullptr);
    // False when the settings row could not be read (the message has been shown).
    bool loaded() const { return loaded_; }
    void save();  // Command2

  private:
    std::array<QLineEdit*, kFirmDetailCount> details_{};
    QLineEdit* Text13_;
    QCheckBox* chk1_;
    QCheckBox* chk2_;
    QCheckBox* chk3_;
    QPushButton* Command2_;
    QLabel* Label14_;
    bool loaded_ = false;
};

// Opens the window (modal) for the super user; for anyone else it does nothing.
// Null when it did not open.
master* open_master(QWidget* main);

}  // namespace qb::shell
