#pragma once
// The short menu: a grid of the most used windows. Arrow keys move between
// cells; Enter or a click on an item closes the short menu and opens the
// item's window; Esc closes it without opening anything.

#include <QDialog>
#include <QString>

class QLabel;
class QTableWidget;

namespace qb::shell {

class det_menu : public QDialog {
    Q_OBJECT
  public:
    explicit det_menu(QWidget* parent = nullptr);
    QTableWidget* grid() const { return Grid1_; }
    // The window chosen by the last Enter or click ("" when none).
    const QString& chosen() const { return chosen_; }

    // Shows the short menu modal and then opens the chosen window.
    static void open(QWidget* main);

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void fill();
    void activate(int row, int column);
    void paint_current(int row, int column, int previous_row, int previous_column);

    QLabel* Label1_;
    QTableWidget* Grid1_;
    QString chosen_;
};

}  // namespace qb::shell
