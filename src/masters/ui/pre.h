#pragma once
// "Customer  Type- Addnew": adds a customer type.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qb::masters::people {

class pre : public QWidget {
    Q_OBJECT
  public:
    explicit pre(QWidget* parent = nullptr);
    void save();  // Command1

  private:
    QLineEdit* Text1_;
    QLineEdit* Text2_;
    QPushButton* Command1_;
    QLabel* Label2_;
};

}  // namespace qb::masters::people
