#pragma once
// The window clos: a drive, a folder and a company file of last year; its
// closing balances (or its racks) carried into the current file.

#include <QString>
#include <QWidget>

class QComboBox;
class QListWidget;

namespace qb::ledgers {

class clos : public QWidget {
    Q_OBJECT
  public:
    explicit clos(QWidget* parent = nullptr);

    void get_closing_balances();  // Command1
    void transfer_racks();        // Command2
    // The folder Dir1 shows; File1 lists its company files.
    void set_folder(const QString& folder);
    const QString& folder() const { return folder_; }
    // The file chosen in File1 with its folder; empty when none is chosen.
    QString chosen_file() const;

    static void open(QWidget* main);

  private:
    QComboBox* Drive1_ = nullptr;
    QListWidget* Dir1_ = nullptr;
    QListWidget* File1_ = nullptr;
    QString folder_;
};

}  // namespace qb::ledgers
