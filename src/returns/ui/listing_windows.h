#pragma once
// The report windows that list the returns: the credit and debit note
// listings (crnote_list, dbnote_list: one window in two configurations), the
// VAT return lists (vat_crnote_list, vat_dbnote_list, likewise), the
// transfer-note list (trn_note_list) and the supplier debit-note listings
// (dblist, deb_lis). None writes to the data file; each hands its choices to
// the listing logic and runs what it answers.

#include <QWidget>
#include <optional>

#include "core/report/report_control.h"
#include "returns/note_listings.h"

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace qb::ui {
class DateBox;
}

namespace qb::returns {

// What the listing windows share: Enter moves on as Tab does, Esc closes,
// the report control and the display-mode frame.
class ListingWindow : public QWidget {
    Q_OBJECT
  public:
    report::ReportControl& report_control() { return crpt_; }
    bool closing() const { return closing_; }

  protected:
    ListingWindow(const QString& name, const QString& caption, QWidget* parent);
    QVBoxLayout* lay() const;
    // "Display Mode ( &2 )" with its three options; `plain` captions carry no access keys.
    void build_modes(const QString& screen_name, const QString& preview_name,
                     const QString& printer_name, bool plain, listings::DisplayMode start);
    listings::DisplayMode mode() const;
    // A row of "From" and "To" date boxes under the given names and labels.
    void build_dates(QBoxLayout* into, const QString& from_name, const QString& to_name,
                     const QString& from_label, const QString& to_label);
    QPushButton* build_show(const QString& name);
    // The window sees every key of its fields first, except those of `except`.
    void watch_keys(QWidget* except = nullptr);
    // Shows a refusal and puts the focus where it says.
    void refuse(const listings::ListingOutcome& o);
    virtual QWidget* field(listings::Field f) const;
    // Runs the plan (named formulas first..last emptied first), or shows the refusal.
    void run(const std::optional<listings::ListingPlan>& plan,
             const listings::ListingOutcome& refusal, int first_formula, int last_formula);
    // The account list "Combo1" after its "Select ( &5 )" button; the row holding them.
    QHBoxLayout* build_account_list(const QString& select_name);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    ui::DateBox* from_ = nullptr;
    ui::DateBox* to_ = nullptr;
    QRadioButton* screen_ = nullptr;
    QRadioButton* preview_ = nullptr;
    QRadioButton* printer_ = nullptr;
    QPushButton* show_ = nullptr;
    QComboBox* accounts_ = nullptr;
    report::ReportControl crpt_;

  private:
    QWidget* keys_except_ = nullptr;
    bool closing_ = false;
};

// crnote_list and dbnote_list.
class note_list : public ListingWindow {
    Q_OBJECT
  public:
    explicit note_list(listings::NoteKind kind, QWidget* parent = nullptr);
    static void open(listings::NoteKind kind, QWidget* main);

  protected:
    QWidget* field(listings::Field f) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void load();
    void choose_format(listings::Format f);
    void detail_chosen();
    void show_report();
    listings::Format format() const;

    listings::NoteKind kind_;
    QRadioButton* Option1_ = nullptr;  // note number-wise
    QRadioButton* Option2_ = nullptr;  // Daywise
    QRadioButton* Option5_ = nullptr;  // Partywise
    QRadioButton* Option6_ = nullptr;  // Productwise
    QRadioButton* Option3_ = nullptr;  // Detail
    QRadioButton* Option4_ = nullptr;  // Summary
    QGroupBox* numbers_ = nullptr;
    QGroupBox* dates_ = nullptr;
    QGroupBox* party_ = nullptr;
    QGroupBox* product_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QComboBox* Combo1_ = nullptr;  // parties
    QComboBox* Combo2_ = nullptr;  // products
};

// vat_crnote_list and vat_dbnote_list.
class vat_note_list : public ListingWindow {
    Q_OBJECT
  public:
    explicit vat_note_list(listings::NoteKind kind, QWidget* parent = nullptr);
    static void open(listings::NoteKind kind, QWidget* main);

  private:
    void show_report();
    listings::NoteKind kind_;
};

class trn_note_list : public ListingWindow {
    Q_OBJECT
  public:
    explicit trn_note_list(QWidget* parent = nullptr);
    static void open(QWidget* main);

  private:
    void show_report();
};

class dblist : public ListingWindow {
    Q_OBJECT
  public:
    explicit dblist(QWidget* parent = nullptr);
    static void open(QWidget* main);

  protected:
    QWidget* field(listings::Field f) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refresh_lists();
    void show_report();
    QComboBox* Combo1_ = nullptr;
};

class deb_lis : public ListingWindow {
    Q_OBJECT
  public:
    explicit deb_lis(QWidget* parent = nullptr);
    static void open(QWidget* main);

  protected:
    QWidget* field(listings::Field f) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void show_report();
    QComboBox* Combo1_ = nullptr;
    QRadioButton* Option4_ = nullptr;  // Summary
    QRadioButton* Option5_ = nullptr;  // Detail
};

}  // namespace qb::returns
