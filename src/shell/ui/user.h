#pragma once
// User - Add New: adds a user; the super user may list the users' names.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qb::shell {

class user : public QWidget {
    Q_OBJECT
  public:
    explicit user(QWidget* parent = nullptr);
    void save();        // Command1
    void list_users();  // Command2

  private:
    void sort_by(int column);
    void clear_grid();
    QLineEdit* Text1_;
    QLineEdit* Text2_;
    QLineEdit* Text3_;
    QPushButton* Command1_;
    QPushButton* Command2_;
    QTableWidget* G1_;
    QLabel* hint_;
    int sorted_column_ = -1;
    bool descending_next_ = false;
};

}  // namespace qb::shell
