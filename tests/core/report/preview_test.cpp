// The window layer's destinations: the preview window and the printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "core/messages.h"
#include "report_fixture.h"
#include "ui/report_preview.h"
#include "ui/window_kit.h"

using namespace qb;
using namespace qb::report;

namespace {

// Restores the default destination when a test ends.
struct InstalledDestinations {
    InstalledDestinations() : keep_(destination_handler()) { ui::install_report_destinations(); }
    ~InstalledDestinations() { ui::set_report_preview_area(nullptr); }
    ScopedDestination keep_;
};

Document pages(int n) {
    Document d;
    d.layout = QStringLiteral("pages.qrb");
    for (int i = 0; i < n; ++i) {
        Page p;
        p.number = i + 1;
        Line l;
        l.cells.push_back({QStringLiteral("line on page %1").arg(i + 1), 0, 40, false});
        p.lines.push_back(l);
        d.pages.push_back(p);
    }
    return d;
}

// One bill line a page (under its title and headings), in the order they were keyed; the fourth
// line's cash number is 0, so `column` may fail there.
QString one_line_a_page(const QString& column) {
    return QStringLiteral(
               "report width=40 lines=5 nopagenumbers\n"
               "title : 'Lines'\n"
               "table bills file=0\n"
               "sort : {bills.count}\n"
               "column width=12 : %1\n")
        .arg(column);
}

// Passes the pages on to the installed preview and notes what the preview
// shows as each arrives; `at_page` may act on the preview meanwhile.
struct WatchedStream : PageStream {
    struct Seen {
        int pages;
        QString where;
        bool printable;
    };
    std::unique_ptr<PageStream> inner;
    std::vector<Seen>& seen;
    std::function<void(ui::ReportPreview&, int page)> at_page;
    ui::ReportPreview* view() const {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* v = qobject_cast<ui::ReportPreview*>(w); v && !v->closed()) return v;
        return nullptr;
    }
    void note() {
        if (ui::ReportPreview* v = view())
            seen.push_back({v->page_count(),
                            v->findChild<QLabel*>(QStringLiteral("PageOf"))->text(),
                            v->findChild<QPushButton*>(QStringLiteral("Print"))->isEnabled()});
    }
    WatchedStream(std::unique_ptr<PageStream> s, std::vector<Seen>& out,
                  std::function<void(ui::ReportPreview&, int)> act)
        : inner(std::move(s)), seen(out), at_page(std::move(act)) {
        note();
    }
    bool add(const Document& so_far) override {
        const bool going = inner->add(so_far);
        note();
        if (at_page && view()) at_page(*view(), static_cast<int>(so_far.pages.size()));
        return going && view();
    }
    void finish(const Document& whole) override { inner->finish(whole); }
    void abandon() override { inner->abandon(); }
};

}  // namespace

TEST(ReportPreview, NavigatesPagesAndZooms) {
    ui::ReportPreview view(pages(3));
    auto* where = view.findChild<QLabel*>(QStringLiteral("PageOf"));
    ASSERT_NE(where, nullptr);
    EXPECT_EQ(where->text(), QStringLiteral("Page 1 of 3"));
    EXPECT_FALSE(view.findChild<QPushButton*>(QStringLiteral("Previous"))->isEnabled());
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("Last")), Qt::LeftButton);
    EXPECT_EQ(view.page(), 2);
    EXPECT_FALSE(view.findChild<QPushButton*>(QStringLiteral("Next"))->isEnabled());
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("Previous")), Qt::LeftButton);
    EXPECT_EQ(where->text(), QStringLiteral("Page 2 of 3"));
    view.show_page(99);
    EXPECT_EQ(view.page(), 2);

    view.set_zoom(1.0);
    const QSize normal = view.page_image().size();
    view.set_zoom(2.0);
    EXPECT_EQ(view.page_image().size(), normal * 2);
    // Something is drawn on the page.
    const QImage img = view.page_image();
    bool ink = false;
    for (int y = 0; y < img.height() && !ink; y += 2)
        for (int x = 0; x < img.width() && !ink; x += 2)
            ink = img.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(ink);
}

// The preview's page has the proportions of the layout's paper.
TEST(ReportPreview, ThePageHasItsPapersProportions) {
    for (const QSizeF paper : {QSizeF(210, 297), QSizeF(210, 148)}) {
        Document doc = pages(1);
        doc.paper = paper;
        ui::ReportPreview view(doc);
        view.set_zoom(1.0);
        const QSize page = view.page_image().size();
        EXPECT_NEAR(static_cast<double>(page.height()) / page.width(),
                    paper.height() / paper.width(), 0.01);
    }
}

// Pages that come while the run goes on are counted once events are handled;
// printing waits for the whole document.
TEST(ReportPreview, CountsThePagesThatCameWhenEventsAreHandled) {
    ui::ReportPreview view(pages(1), nullptr, false);
    auto* where = view.findChild<QLabel*>(QStringLiteral("PageOf"));
    auto* print = view.findChild<QPushButton*>(QStringLiteral("Print"));
    EXPECT_EQ(where->text(), QStringLiteral("Page 1 of 1 ..."));
    const Document more = pages(4);
    for (int i = 1; i < 4; ++i) view.add_page(more.pages[static_cast<size_t>(i)]);
    EXPECT_EQ(view.page_count(), 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(where->text(), QStringLiteral("Page 1 of 4 ..."));
    EXPECT_TRUE(view.findChild<QPushButton*>(QStringLiteral("Next"))->isEnabled());
    EXPECT_FALSE(print->isEnabled());
    view.set_whole(more);
    EXPECT_EQ(where->text(), QStringLiteral("Page 1 of 4"));
    EXPECT_TRUE(print->isEnabled());
}

TEST(ReportPreview, ARunToThePreviewOpensAnMdiChildOrDocksInsideTheGivenWindow) {
    qb::testing::ReportShop shop;
    InstalledDestinations installed;
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    ui::set_report_preview_area(&area);
    ReportControl r = shop.control(QStringLiteral("doc_list.qrb"));
    ASSERT_TRUE(r.run()) << r.last_error().toStdString();
    ASSERT_EQ(area.subWindowList().size(), 1);
    // A run that gives no place opens the preview maximised.
    EXPECT_TRUE(area.subWindowList().first()->isMaximized());
    auto* view = area.subWindowList().first()->findChild<ui::ReportPreview*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->document().records, 2);
    // Captioned with the report's title, the one a run passes winning.
    EXPECT_EQ(area.subWindowList().first()->windowTitle(), QStringLiteral("List Of Doctors"));
    r.formulas[0] = QStringLiteral("hd='Doctors Of Salem'");
    ASSERT_TRUE(r.run());
    ASSERT_EQ(area.subWindowList().size(), 2);
    EXPECT_EQ(area.subWindowList().last()->windowTitle(), QStringLiteral("Doctors Of Salem"));
    r.formulas[0].clear();

    // Esc closes a preview, and so does its Close button.
    QTest::keyClick(area.subWindowList().last()->widget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(area.subWindowList().size(), 1);
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("Close")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());

    // The place a run gives (the registers' 0, 0, 800, 600), with the page
    // fitted to the window's width: a report of 126 characters shows its
    // last column, and the page follows the window when it is widened.
    r.window_width = 800;
    r.window_height = 600;
    shop.write_layout(QStringLiteral("wide.qrb"),
                      QStringLiteral("report width=126 lines=60\n"
                                     "table doctors file=0\n"
                                     "column width=115 head=\"Name\" : {doctors.doctors}\n"
                                     "column width=10 head=\"Amount\" : 999999.99\n"));
    r.report_file_name = QStringLiteral("wide.qrb");
    ASSERT_TRUE(r.run()) << r.last_error().toStdString();
    ASSERT_EQ(area.subWindowList().size(), 1);
    QMdiSubWindow* placed = area.subWindowList().first();
    EXPECT_EQ(placed->geometry().size(), QSize(800, 600));
    auto* fitted = placed->findChild<ui::ReportPreview*>();
    auto* scroll = fitted->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(fitted->fits_width());
    EXPECT_LE(fitted->page_image().width(), scroll->viewport()->width());
    EXPECT_GT(fitted->page_image().width(), scroll->viewport()->width() - 20);
    placed->resize(950, 600);
    EXPECT_GT(fitted->page_image().width(), 800);
    EXPECT_LE(fitted->page_image().width(), scroll->viewport()->width());
    ui::close_window_frame(fitted);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    r.report_file_name = QStringLiteral("doc_list.qrb");

    // An area smaller than the asked place holds the whole frame, title bar included.
    area.resize(500, 400);
    ASSERT_TRUE(r.run());
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_TRUE(QRect(QPoint(0, 0), area.viewport()->size())
                    .contains(area.subWindowList().first()->geometry()));

    QWidget revenue;
    r.window_parent = &revenue;
    r.window_left = 220;
    r.window_width = 575;
    r.window_height = 500;
    ASSERT_TRUE(r.run());
    auto* docked = revenue.findChild<ui::ReportPreview*>();
    ASSERT_NE(docked, nullptr);
    EXPECT_EQ(docked->geometry(), QRect(220, 0, 575, 500));
    EXPECT_EQ(area.subWindowList().size(), 1);
}

TEST(ReportPreview, WithoutAPrinterTheOutputBecomesAPdfInThePrintFolderAndAMessageSaysWhere) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
    qb::testing::ReportShop shop;
    InstalledDestinations installed;
    msg::Script script;
    ReportControl r = shop.control(QStringLiteral("emp_list.qrb"));
    r.destination = kToPrinter;
    ASSERT_TRUE(r.run()) << r.last_error().toStdString();
    const QStringList pdfs =
        QDir(shop.dir() + QStringLiteral("/print")).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(pdfs.size(), 1);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("NO PRINTER IS INSTALLED.")));
    EXPECT_TRUE(script.last().text.contains(pdfs.first()));

    // The preview's print button takes the same way.
    ui::ReportPreview view(*r.last_document());
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("Print")), Qt::LeftButton);
    EXPECT_EQ(
        QDir(shop.dir() + QStringLiteral("/print")).entryList({QStringLiteral("*.pdf")}).size(), 2);
}

// The preview opens at the first page laid out and takes the rest as they
// are made; Esc stops the run, and a fault met later takes the preview away.
TEST(ReportPreview, ShowsTheFirstPageAtOnceAndTakesTheRestAsTheyAreMade) {
    qb::testing::ReportShop shop;
    InstalledDestinations installed;
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    ui::set_report_preview_area(&area);
    const StreamOpener preview = stream_opener();
    ASSERT_TRUE(preview);
    std::vector<WatchedStream::Seen> seen;
    std::function<void(ui::ReportPreview&, int)> act;
    ScopedDestination watched(destination_handler(), [&](const Delivery& first) {
        return std::make_unique<WatchedStream>(preview(first), seen, act);
    });
    auto previews = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return area.subWindowList().size();
    };

    shop.write_layout(QStringLiteral("lines.qrb"),
                      one_line_a_page(QStringLiteral("{bills.inv_no_cash}")));
    ReportControl r = shop.control(QStringLiteral("lines.qrb"));
    ASSERT_TRUE(r.run()) << r.last_error().toStdString();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].pages, 1);
    EXPECT_EQ(seen[0].where, QStringLiteral("Page 1 of 1 ..."));
    EXPECT_FALSE(seen[0].printable);  // printing takes the whole document
    EXPECT_EQ(seen[2].pages, 3);
    ASSERT_EQ(previews(), 1);
    auto* view = area.subWindowList().first()->findChild<ui::ReportPreview*>();
    EXPECT_TRUE(view->whole());
    EXPECT_EQ(view->page_count(), 4);
    EXPECT_EQ(view->document().records, 4);
    EXPECT_EQ(to_text(view->document()), to_text(*r.last_document()));
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("PageOf"))->text(),
              QStringLiteral("Page 1 of 4"));
    EXPECT_TRUE(view->findChild<QPushButton*>(QStringLiteral("Print"))->isEnabled());
    ui::close_window_frame(view);
    ASSERT_EQ(previews(), 0);

    // Esc at the second page: the run stops there, quietly, keeping nothing.
    seen.clear();
    act = [](ui::ReportPreview& v, int page) {
        if (page == 2) QTest::keyClick(&v, Qt::Key_Escape);
    };
    msg::Script script;
    EXPECT_TRUE(r.run());
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FALSE(r.last_document().has_value());
    EXPECT_TRUE(r.last_error().isEmpty());
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(previews(), 0);

    // A fault at the fourth line, after two pages were shown (the third is
    // whole only once the fourth line is made).
    act = nullptr;
    seen.clear();
    shop.write_layout(QStringLiteral("lines.qrb"),
                      one_line_a_page(QStringLiteral("100 / {bills.inv_no_cash}")));
    EXPECT_FALSE(r.run());
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(previews(), 0);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.last().text.contains(QStringLiteral("division by zero")));
}
