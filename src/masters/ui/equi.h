#pragma once
// "Equivalents": joins two products into one equivalents group and keeps
// their compositions.

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qb::masters {

class equi : public QWidget {
    Q_OBJECT
  public:
    explicit equi(QWidget* parent = nullptr);
    void show_equivalents();  // Command1
    void link_equivalents();  // Command2

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // The first entry of the list view is never edited in place: says so, true.
    bool refuse_first_entry_edit(QTreeWidgetItem* item);

    QComboBox* Combo1_;
    QLineEdit* Text2_;
    QComboBox* Combo2_;
    QLineEdit* Text1_;
    QPushButton* Command2_;
    QPushButton* Command1_;
    QTreeWidget* ListView1_;
};

}  // namespace qb::masters
