/*
 * Shows a report's pages in a window and prints them. install_report_destinations registers two
 * handlers: one sends a finished document to the printer or a preview, the other opens a preview
 * on a run still going and feeds it through PreviewStream. In the preview, paging, zooming and
 * arriving pages change the document, the page index or the zoom, and the bar and page image are
 * redrawn from these. Screen and printer share report::paint_page, each with its own rectangle.
 * The document area must be set before a preview opens if the preview is to appear in it.
 */
#include "ui/report_preview.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/report/report_control.h"
#include "ui/window_kit.h"

namespace qb::ui {

namespace {
// A guarded pointer: once the area is destroyed it reads as null, and previews open as windows of
// their own.
QPointer<QMdiArea>& preview_area() {
    static QPointer<QMdiArea> a;
    return a;
}
// The asked place, taken as relative to the room, moved and shrunk so that
// the whole window lies inside it.
QRect inside(const QRect& asked, const QRect& room) {
    // Shrunk before it is moved, so pulling the right or bottom edge back cannot push the other
    // edge out. Asked for 800 by 600 at (500, 300) in a room of 1000 by 700 at (0, 0), it keeps
    // its size and lands at (200, 100).
    QRect r(room.topLeft() + asked.topLeft(), asked.size());
    r.setWidth(std::min(r.width(), room.width()));
    r.setHeight(std::min(r.height(), room.height()));
    if (r.right() > room.right()) r.moveRight(room.right());
    if (r.bottom() > room.bottom()) r.moveBottom(room.bottom());
    return r;
}
// A page at 100 %: its paper's proportions, wide enough for its characters.
QSize page_size(const report::Document& doc) {
    // Eight pixels a character, but at least 600. A width of 132 characters on paper 297 by 210
    // gives 1056 pixels across and 1056 * 210 / 297, cut to 746, down.
    const int w = std::max(600, doc.width * 8);
    return {w, static_cast<int>(w * doc.paper.height() / doc.paper.width())};
}
}  // namespace

ReportPreview::ReportPreview(report::Document doc, QWidget* parent, bool whole)
    : QWidget(parent), doc_(std::move(doc)), whole_(whole) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(doc_.title.isEmpty() ? doc_.layout : doc_.title);
    auto* bar = new QHBoxLayout;
    auto button = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        bar->addWidget(b);
        return b;
    };
    first_ = button(QStringLiteral("First"), QStringLiteral("|<"));
    prev_ = button(QStringLiteral("Previous"), QStringLiteral("<"));
    where_ = new QLabel(this);
    where_->setObjectName(QStringLiteral("PageOf"));
    bar->addWidget(where_);
    next_ = button(QStringLiteral("Next"), QStringLiteral(">"));
    last_ = button(QStringLiteral("Last"), QStringLiteral(">|"));
    zoom_box_ = new QComboBox(this);
    zoom_box_->setObjectName(QStringLiteral("Zoom"));
    // The page opens fitted to the window's width, so that every column
    // shows; the fixed sizes are for a closer look.
    zoom_box_->addItem(QStringLiteral("Page Width"), 0.0);
    for (int z : {50, 75, 100, 125, 150, 200})
        zoom_box_->addItem(QStringLiteral("%1 %").arg(z), z / 100.0);
    // The list is filled and set before its signal is connected below, so none of this changes the
    // zoom.
    zoom_box_->setCurrentIndex(0);
    bar->addWidget(zoom_box_);
    print_ = button(QStringLiteral("Print"), QStringLiteral("Print"));
    bar->addStretch();
    close_ = button(QStringLiteral("Close"), QStringLiteral("Close"));

    scroll_ = new QScrollArea(this);
    canvas_ = new QLabel;
    canvas_->setObjectName(QStringLiteral("Page"));
    canvas_->setAlignment(Qt::AlignCenter);
    scroll_->setWidget(canvas_);
    scroll_->setWidgetResizable(false);
    scroll_->setAlignment(Qt::AlignHCenter);
    // The viewport is watched rather than the window, because its width also changes when the
    // scroll bar comes or goes.
    scroll_->viewport()->installEventFilter(this);

    auto* v = new QVBoxLayout(this);
    v->addLayout(bar);
    v->addWidget(scroll_, 1);

    connect(first_, &QPushButton::clicked, this, [this] { show_page(0); });
    connect(prev_, &QPushButton::clicked, this, [this] { show_page(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { show_page(page_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { show_page(page_count() - 1); });
    connect(zoom_box_, &QComboBox::currentIndexChanged, this, [this](int i) {
        const double z = zoom_box_->itemData(i).toDouble();
        // Item data of 0 stands for Page Width; the other entries hold the factor itself, such as
        // 0.75 for 75 %.
        fit_width_ = z <= 0;
        if (fit_width_)
            fit_to_width();
        else
            set_zoom(z);
    });
    connect(close_, &QPushButton::clicked, this, [this] { close_window_frame(this); });
    connect(print_, &QPushButton::clicked, this, [this] {
        QString why;
        if (!print_document(doc_, &why))
            msg::show(
                QStringLiteral("THE REPORT %1 COULD NOT BE PRINTED: %2.").arg(doc_.layout, why),
                msg::title(QStringLiteral("REPORT")), msg::Buttons::Ok, msg::Icon::Critical);
    });
    refresh();
}

void ReportPreview::keyPressEvent(QKeyEvent* e) {
    // Esc, like Close, puts the preview away with its frame.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close_window_frame(this);
        return;
    }
    QWidget::keyPressEvent(e);
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* e) {
    // The page follows the room it is shown in.
    if (watched == scroll_->viewport() && e->type() == QEvent::Resize && fit_width_) fit_to_width();
    return QWidget::eventFilter(watched, e);
}

// Counting the scroll bar even while it is hidden keeps the result steady when it appears. With a
// bar of 16 pixels, a viewport of 820 without it and one of 804 with it both leave 800, so the
// resize the bar causes does not change the zoom again.
void ReportPreview::fit_to_width() {
    // The room beside the vertical scroll bar, which a page taller than the
    // window always shows.
    const int room = scroll_->viewport()->width() -
                     (scroll_->verticalScrollBar()->isVisible()
                          ? 0
                          : scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent)) -
                     4;
    if (room < 100) return;
    const double z = static_cast<double>(room) / page_size(doc_).width();
    // Calls apply_zoom because set_zoom would switch the fitting off. Differences up to 0.001 are
    // skipped, since each zoom paints the whole page anew.
    if (room > 0 && std::abs(z - zoom_) > 0.001) apply_zoom(z);
}

void ReportPreview::closeEvent(QCloseEvent* e) {
    // Deletion on close happens later, from the event loop, so a guarded pointer still finds the
    // preview just after it was closed. This flag tells PreviewStream at once.
    closed_ = true;
    QWidget::closeEvent(e);
}

void ReportPreview::add_page(const report::Page& page) {
    doc_.pages.push_back(page);
    // Only the first page needs drawing when it arrives; later ones leave the page on screen as it
    // is and change just the count and the buttons.
    if (page_count() == 1) {
        refresh();
        return;
    }
    // The page count is shown when events are next handled, once for all the
    // pages that came meanwhile, rather than once per page.
    if (bar_due_) return;
    bar_due_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A full refresh may have updated the bar since this call was queued, and then the
            // flag is already down.
            if (bar_due_) refresh_bar();
        },
        Qt::QueuedConnection);
}

// Replaces the pages gathered so far with the finished document and keeps the reader's page where
// it still exists. Setting whole_ before the refresh is what enables Print and drops the dots
// after the count.
void ReportPreview::set_whole(report::Document doc) {
    doc_ = std::move(doc);
    whole_ = true;
    page_ = std::clamp(page_, 0, std::max(0, page_count() - 1));
    refresh();
}

void ReportPreview::show_page(int index) {
    // Out-of-range indexes stop at the ends: 7 in a document of five pages becomes 4. The inner
    // max keeps the upper bound at 0 when there are no pages, since clamp needs bounds in order.
    page_ = std::clamp(index, 0, std::max(0, page_count() - 1));
    refresh();
}

void ReportPreview::set_zoom(double factor) {
    fit_width_ = false;
    apply_zoom(factor);
}

void ReportPreview::apply_zoom(double factor) {
    zoom_ = std::clamp(factor, 0.25, 4.0);
    refresh();
}

QImage ReportPreview::page_image() const {
    // The page is painted at its zoomed size instead of being stretched afterwards, so the text
    // stays sharp.
    const QSize s = page_size(doc_) * zoom_;
    QImage img(s, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    // One margin for all four sides, taken from the width: 50 pixels on a page 1000 wide.
    const double margin = s.width() * 0.05;
    report::paint_page(p, doc_, page_,
                       QRectF(margin, margin, s.width() - 2 * margin, s.height() - 2 * margin));
    return img;
}

void ReportPreview::refresh_bar() {
    bar_due_ = false;
    const int n = page_count();
    // Page indexes count from 0 and the label from 1; an empty document reads "Page 0 of 0".
    const QString where = QStringLiteral("Page %1 of %2").arg(n == 0 ? 0 : page_ + 1).arg(n);
    where_->setText(whole_ ? where : where + QStringLiteral(" ..."));
    first_->setEnabled(page_ > 0);
    prev_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < n);
    last_->setEnabled(page_ + 1 < n);
    print_->setEnabled(whole_);
}

void ReportPreview::refresh() {
    refresh_bar();
    const QImage img = page_image();
    canvas_->setPixmap(QPixmap::fromImage(img));
    // The scroll area does not resize its widget, so the label has to take the image's size itself
    // for the scroll bars to cover the page.
    canvas_->resize(img.size());
}

// True means printed or, with no printer installed, saved to a file the user is told about. The
// error pointer may be null.
bool print_document(const report::Document& doc, QString* error) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QString path = report::write_to_print_folder(doc, error);
        if (path.isEmpty()) return false;
        msg::show(QStringLiteral("NO PRINTER IS INSTALLED. THE REPORT WAS SAVED AS %1")
                      .arg(QDir::toNativeSeparators(path)),
                  msg::title(QStringLiteral("PRINT")), msg::Buttons::Ok, msg::Icon::Information);
        return true;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(doc.layout);
    // The layout's paper, turned as it reads (a sheet wider than it is tall
    // goes in across).
    const QSizeF& paper = doc.paper;
    // The page size is given upright and the orientation turns it: paper of 297 by 210 becomes a
    // 210 by 297 page set to Landscape. Both are set before the painter begins, so the first page
    // has them too.
    printer.setPageSize(QPageSize(
        QSizeF(std::min(paper.width(), paper.height()), std::max(paper.width(), paper.height())),
        QPageSize::Millimeter));
    printer.setPageOrientation(paper.width() > paper.height() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&printer)) {
        if (error) *error = QStringLiteral("the printer %1 cannot be used").arg(info.printerName());
        return false;
    }
    // The painter's origin is already the corner of the printable area, so only the size of the
    // page rectangle is used, not its offset.
    const QRectF area(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    for (int i = 0; i < static_cast<int>(doc.pages.size()); ++i) {
        // Beginning the painter opened the first page, so a new one is started only before the
        // later ones.
        if (i > 0) printer.newPage();
        report::paint_page(p, doc, i, area);
    }
    return p.end();
}

void set_report_preview_area(QMdiArea* area) { preview_area() = area; }

namespace {

// Shows a new preview of the delivery where it asks.
ReportPreview* open_preview(const report::Delivery& d, bool whole) {
    // Null when the delivery names no parent or one that is not a widget; the preview then goes to
    // the document area or stands alone.
    auto* host = qobject_cast<QWidget*>(d.parent);
    auto* view = new ReportPreview(d.document, nullptr, whole);
    view->setAttribute(Qt::WA_DeleteOnClose);
    if (host) {
        // Docked inside the window at the given place.
        view->setParent(host);
        view->setGeometry(d.window);
        view->show();
    } else if (QMdiArea* area = preview_area()) {
        // A document of the main window, its title bar inside the area.
        QMdiSubWindow* sub = area->addSubWindow(view);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // An empty rectangle means no place was asked for, and the preview fills the area.
        if (d.window.isEmpty()) {
            sub->showMaximized();
        } else {
            sub->setGeometry(inside(d.window, QRect(QPoint(0, 0), area->viewport()->size())));
            sub->show();
        }
        area->setActiveSubWindow(sub);
        // Gives the preview the keyboard, so that Esc reaches its keyPressEvent.
        view->setFocus();
    } else {
        // A window of its own, placed by its frame so the title bar shows.
        QRect room(QPoint(0, 0), d.window.size());
        if (const QScreen* screen = QApplication::primaryScreen())
            room = screen->availableGeometry();
        if (d.window.isEmpty()) {
            view->showMaximized();
        } else {
            const QRect r = inside(d.window, room);
            view->resize(r.size());
            view->move(r.topLeft());
            view->show();
        }
    }
    return view;
}

// The pages of a run still going, into its preview. The window stays usable
// meanwhile: events are handled at the first page and then every few pages,
// no more often than kPump, so that paging, Esc and Close answer at once.
class PreviewStream final : public report::PageStream {
  public:
    static constexpr qint64 kPump = 40;  // milliseconds
    // Handling events here lets the new window appear before the run delivers a page.
    explicit PreviewStream(ReportPreview* view) : view_(view) { pump(); }
    // Returns false once the preview is closed, which tells the run that nobody is reading. It is
    // asked again at the end because pump handles events, and one of them may be the user's Close.
    bool add(const report::Document& so_far) override {
        if (!going()) return false;
        view_->add_page(so_far.pages.back());
        if (clock_.elapsed() >= kPump) pump();
        return going();
    }
    void finish(const report::Document& whole) override {
        if (going()) view_->set_whole(whole);
    }
    // A run given up takes its unfinished preview off the screen.
    void abandon() override {
        if (going()) close_window_frame(view_);
    }

  private:
    bool going() const { return view_ && !view_->closed(); }
    void pump() {
        QCoreApplication::processEvents();
        // Restarted after the events are handled, so the 40 ms are counted from the end of that
        // work.
        clock_.start();
    }
    QPointer<ReportPreview> view_;
    QElapsedTimer clock_;
};

}  // namespace

void install_report_destinations() {
    report::set_destination_handler(
        [](const report::Delivery& d, QString* error) {
            if (d.destination == report::kToPrinter) return print_document(d.document, error);
            open_preview(d, true);
            return true;
        },
        [](const report::Delivery& first) -> std::unique_ptr<report::PageStream> {
            // Opened as not whole: Print stays disabled until finish hands over the complete
            // document.
            return std::make_unique<PreviewStream>(open_preview(first, false));
        });
}

}  // namespace qb::ui
