// The menu items of the return listings open their windows for a user who
// holds their rights (the transfer-note list needs none), and Show prints.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/messages.h"
#include "core/module1.h"
#include "main_fixture.h"
#include "shell/ui/MDIForm1.h"

using namespace qb;

// Two main windows are built over the same data, one after the other: the first after a log-in
// without the listing rights, to see which items are offered, the second after a log-in with them,
// to trigger the items and print from the windows they open.
TEST(ReturnListingMenus, EachItemOpensItsWindowForAUserWithTheRight) {
    qb::testing::MainDir d;
    Module1& m = module1();
    m.program_dir = d.dir.path();
    m.fy_start = QDate(2026, 4, 1);
    m.fy_end = QDate(2027, 3, 31);
    // The row below names mcode 1, so this product has to go in first. Its date, 2 May 2026, lies
    // inside the year set above and inside the dates typed further down.
    d.exec(QStringLiteral("INSERT INTO medicines (mname, packing) VALUES ('ASPIRIN', '10')"));
    d.exec(
        QStringLiteral("INSERT INTO inventory (op, mcode, batch, pur_sqty, pur_rate, prno, "
                       "pur_bill_no, pur_bill_dt, cr_name) VALUES (3, 1, 'R1', 2, 10000, 1, "
                       "'1', '2026-05-02', 'ANITA')"));
    struct Case {
        const char* item;
        const char* window;
    };
    const Case cases[] = {{"mmlist", "crnote_list"},
                          {"mnu_db_lis", "dbnote_list"},
                          {"mmvatsalrtn", "vat_crnote_list"},
                          {"vatpurtn", "vat_dbnote_list"},
                          {"mmrsal_trn", "trn_note_list"}};
    // Collects the messages while it lives, so it is declared ahead of both main windows.
    msg::Script script;
    {
        // Without the rights only the transfer-note list is offered.
        d.log_in(5, {QStringLiteral("Sal_cb")});
        shell::MDIForm1 main;
        main.load();
        // QByteArray makes the == compare the text; two bare const char pointers would compare
        // addresses.
        for (const Case& c : cases)
            EXPECT_EQ(main.item(QString::fromLatin1(c.item))->isEnabled(),
                      QByteArray(c.item) == "mmrsal_trn")
                << c.item;
    }
    d.log_in(5, {QStringLiteral("cr_lst"), QStringLiteral("db_lst"), QStringLiteral("VATsr"),
                 QStringLiteral("VATpr")});
    auto* main = new shell::MDIForm1;
    main->load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* item = main->item(QString::fromLatin1(c.item));
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        QMdiSubWindow* sub = main->area()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        QWidget* w = sub->widget();
        EXPECT_EQ(w->objectName(), QString::fromLatin1(c.window));
        if (auto* printer = w->findChild<QRadioButton*>(QStringLiteral("Option9")))
            printer->click();
        // A full date such as 01/04/26 has 8 characters. Dates the window filled in itself are
        // kept; a shorter or blank text gets the whole year.
        if (auto* from = w->findChild<QLineEdit*>(QStringLiteral("tex1"));
            from && from->text().trimmed().size() < 8) {
            from->setText(QStringLiteral("01/04/26"));
            w->findChild<QLineEdit*>(QStringLiteral("tex2"))->setText(QStringLiteral("31/03/27"));
        }
        // Without this, last() could return the message of the window before.
        script.clear();
        auto* show = w->findChild<QPushButton*>(QStringLiteral("Command2"));
        // Command1 counts as Show just where there is no Command2.
        if (!show) show = w->findChild<QPushButton*>(QStringLiteral("Command1"));
        ASSERT_TRUE(show);
        show->click();
        ASSERT_FALSE(script.shown().empty());
        EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("THE REPORT WAS SAVED AS")))
            << script.last().text.toStdString();
    }
    main->disconnect();
    delete main;
}
