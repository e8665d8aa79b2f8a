#pragma once
// User - Modify: renames a user, changes a password, deletes a user.

#include <QWidget>

#include "shell/users.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qb::shell {

class usr_mod : public QWidget {
    Q_OBJECT
  public:
    explicit usr_mod(QWidget* parent = nullptr);
    void choose();   // Enter in the list
    void save();     // Command1
    void remove();   // Command2
    void refresh();  // Command3

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    qint64 chosen_id() const;
    void follow(const UserOutcome& o);
    QComboBox* Combo1_;
    QPushButton* Command4_;
    QLineEdit* Text1_;
    QLineEdit* Text2_;
    QLineEdit* Text3_;
    QLineEdit* Text4_;
    QPushButton* Command1_;
    QPushButton* Command2_;
    QPushButton* Command3_;
    QLabel* hint_;
};

}  // namespace qb::shell
