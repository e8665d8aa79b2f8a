#pragma once
// "Category - Modify": loads, renames and deletes categories.

#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qb::masters {

class cat_mod : public QWidget {
    Q_OBJECT
public:
    explicit cat_mod(QWidget* parent = nullptr);
    void refresh_category_list();  // Command4
    void load_category();          // Enter in Combo1
    void modify_category();        // Command1
    void delete_category();        // Command2

private:
    QComboBox* Combo1_;
    QLineEdit* Text1_;
    QLineEdit* Text2_;
    QPushButton* Command1_;
    QPushButton* Command2_;
    QPushButton* Command4_;
    QLabel* Label2_;
    // The category whose details the boxes hold; SAVE acts only on it.
    std::optional<qint64> loaded_;
};

}  // namespace qb::masters
