#pragma once
// The boxes and behaviour both manufacturer windows share.

#include <QWidget>
#include <array>

#include "core/db/database.h"
#include "masters/manufacturers.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qb::masters::product_ui {

class MakerForm : public QWidget {
    Q_OBJECT
public:
    MakerForm(bool modify, QWidget* parent);
    void refresh_manufacturer_lists();
    // Check1: puts the optional boxes into the tab order, or takes them out.
    void toggle_optional_entries();

protected:
    ManufacturerEntry entry() const;
    void fill_boxes(const ManufacturerRecord& r);
    void clear_boxes();
    void focus(Field f);
    // Enables SAVE again; a refusal is shown and its box takes the focus
    // (false), a save empties the boxes and reloads the lists (true).
    bool after_save(const Outcome& o);
    db::RetryPolicy retry() const;

    bool modify_;
    QComboBox* select_ = nullptr;  // modify window only: Combo2
    std::array<QLineEdit*, 12> text_{};  // Text1(0..11); index 3 unused (City is a list)
    QComboBox* city_;
    QComboBox* state_;
    std::array<QComboBox*, 3> preference_;
    QCheckBox* Check1_;
    QPushButton* save_;
    QPushButton* refresh_;
    QPushButton* delete_ = nullptr;
    QLabel* Label2_;
    QWidget* buttons_;
};

}  // namespace qb::masters::product_ui
