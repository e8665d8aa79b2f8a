// The window layer's destinations: the preview window and the printer.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

#include "core/messages.h"
#include "report_fixture.h"
#include "ui/report_preview.h"

using namespace qb;
using namespace qb::report;

namespace {

// Restores the default destination when a test ends.
struct InstalledDestinations {
    // keep_ is initialised from the current handler before the body installs the window layer's
    // own; the other way round it would keep the new handler.
    InstalledDestinations() : keep_(destination_handler()) { ui::install_report_destinations(); }
    // The preview area is a plain pointer to a QMdiArea local to a test, so it is cleared to keep
    // a later run from using an area that is gone. keep_ is destroyed after this body.
    ~InstalledDestinations() { ui::set_report_preview_area(nullptr); }
    ScopedDestination keep_;
};

// Builds n pages numbered from 1 with one line of text apiece, so that a page can be told from its
// neighbours.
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

}  // namespace

// The label counts pages from 1 and page() from 0, so the last of three pages reads "Page 3 of 3"
// while page() gives 2.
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
    // The view is on index 1 here, so ending at 2 shows that a number past the end goes to the
    // last page and is not ignored.
    view.show_page(99);
    EXPECT_EQ(view.page(), 2);

    const QSize normal = view.page_image().size();
    view.set_zoom(2.0);
    EXPECT_EQ(view.page_image().size(), normal * 2);
    // Something is drawn on the page.
    const QImage img = view.page_image();
    bool ink = false;
    // Looks at every second pixel in both directions and stops at the first that is not white.
    for (int y = 0; y < img.height() && !ink; y += 2)
        for (int x = 0; x < img.width() && !ink; x += 2)
            ink = img.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(ink);
}

TEST(ReportPreview, ARunToThePreviewOpensAnMdiChildOrDocksInsideTheGivenWindow) {
    qb::testing::ReportShop shop;
    InstalledDestinations installed;
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    // Has to be set before the run, as the preview opens in the area known at that moment.
    ui::set_report_preview_area(&area);
    ReportControl r = shop.control(QStringLiteral("doc_list.qrb"));
    ASSERT_TRUE(r.run()) << r.last_error().toStdString();
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(area.subWindowList().first()->geometry().size(), QSize(800, 600));
    auto* view = area.subWindowList().first()->findChild<ui::ReportPreview*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->document().records, 2);
    // Captioned with the report's title, the one a run passes winning.
    EXPECT_EQ(area.subWindowList().first()->windowTitle(), QStringLiteral("List Of Doctors"));
    // A second run adds a window of its own beside the first, titled by the hd formula passed
    // here.
    r.formulas[0] = QStringLiteral("hd='Doctors Of Salem'");
    ASSERT_TRUE(r.run());
    ASSERT_EQ(area.subWindowList().size(), 2);
    EXPECT_EQ(area.subWindowList().last()->windowTitle(), QStringLiteral("Doctors Of Salem"));
    // Emptied so that the runs further down do not carry this title.
    r.formulas[0].clear();

    // Esc closes a preview, and so does its Close button.
    QTest::keyClick(area.subWindowList().last()->widget(), Qt::Key_Escape);
    // A closed preview stays in the area's list until its deferred deletion is carried out. No
    // event loop runs here to do that, so it is forced before counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(area.subWindowList().size(), 1);
    // view belongs to the first window, which the Esc sent to the last one left open.
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("Close")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());

    // An area smaller than the asked place holds the whole frame, title bar included.
    area.resize(500, 400);
    ASSERT_TRUE(r.run());
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_TRUE(QRect(QPoint(0, 0), area.viewport()->size())
                    .contains(area.subWindowList().first()->geometry()));

    // With a parent widget given, the preview becomes its child at the asked place. No top is set,
    // so it sits at 0, and the area's window count stays at 1.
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
    // With a printer installed the run would print instead of writing a PDF, so there would be
    // nothing to check.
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
    // The count going from 1 to 2 shows that the second PDF gets a name of its own and does not
    // replace the first.
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("Print")), Qt::LeftButton);
    EXPECT_EQ(
        QDir(shop.dir() + QStringLiteral("/print")).entryList({QStringLiteral("*.pdf")}).size(), 2);
}
