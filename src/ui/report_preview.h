#pragma once
// The report destinations of the window layer: the preview window (page
// navigation, zoom, print) and the printer. Installed once at start-up.

#include <QWidget>

#include "core/report/document.h"

class QComboBox;
class QLabel;
class QMdiArea;
class QPushButton;
class QScrollArea;

namespace qb::ui {

// Installs the preview and printer destinations for every report run.
void install_report_destinations();
// Previews open as documents of this area (the main window's), inside its
// visible part; without one they are free windows placed on the screen.
void set_report_preview_area(QMdiArea* area);

// Prints on the system's default printer; where the machine has none, writes
// a PDF into the program directory's print/ folder and says where. False with
// the reason when neither worked.
bool print_document(const report::Document& doc, QString* error);

// Shows a document page by page. A preview opened while the run is still
// laying the document out (`whole` false) takes the pages as they come
// (add_page) and prints only once it holds the whole document (set_whole).
class ReportPreview : public QWidget {
    Q_OBJECT
  public:
    explicit ReportPreview(report::Document doc, QWidget* parent = nullptr, bool whole = true);

    int page() const { return page_; }
    int page_count() const { return static_cast<int>(doc_.pages.size()); }
    double zoom() const { return zoom_; }
    const report::Document& document() const { return doc_; }
    bool whole() const { return whole_; }
    // Closed (Esc, Close, its frame): a run still making pages for it stops.
    bool closed() const { return closed_; }

    void add_page(const report::Page& page);
    void set_whole(report::Document doc);
    void show_page(int index);
    void set_zoom(double factor);
    // "Page Width" (the zoom at opening) keeps the page as wide as the
    // window; set_zoom or another choice of the zoom list fixes a size.
    bool fits_width() const { return fit_width_; }
    // The page as it is drawn on screen.
    QImage page_image() const;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void refresh();
    void refresh_bar();
    void fit_to_width();
    void apply_zoom(double factor);
    report::Document doc_;
    bool whole_ = true;
    bool closed_ = false;
    bool bar_due_ = false;  // pages came since the bar was last brought up to date
    int page_ = 0;
    double zoom_ = 1.0;
    bool fit_width_ = true;  // the zoom follows the window's width
    QPushButton* first_;
    QPushButton* prev_;
    QPushButton* next_;
    QPushButton* last_;
    QPushButton* print_;
    QPushButton* close_;
    QLabel* where_;
    QComboBox* zoom_box_;
    QScrollArea* scroll_;
    QLabel* canvas_;
};

}  // namespace qb::ui
