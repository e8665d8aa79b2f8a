#pragma once
// "Customer Type - Modify": renames a customer type or changes its notes.
// Types are never deleted.

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qb::masters::people {

class Pre_mod : public QWidget {
    Q_OBJECT
  public:
    explicit Pre_mod(QWidget* parent = nullptr);
    void refresh_lists();  // Command4; also run when the window opens
    void load();           // Enter in the type list
    void save();           // Command1

  private:
    QComboBox* Combo1_;
    QLineEdit* Text1_;
    QLineEdit* Text2_;
    QPushButton* Command1_;
    QPushButton* Command4_;
    QPushButton* Command2_;
    QLabel* Label2_;
};

}  // namespace qb::masters::people
