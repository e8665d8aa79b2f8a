// The window new_yr and the menu commands under the offscreen platform, with
// scripted boxes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/messages.h"
#include "core/module1.h"
#include "shell/menu_tree.h"
#include "station/messages.h"
#include "ui/program_end.h"
#include "ui/window_registry.h"
#include "year/ui/new_yr.h"
#include "year/year_text.h"
#include "year_fixture.h"

using namespace qb;
namespace t = qb::year::text;

namespace {

// Looks a child up by object name and widget class together. A miss is recorded as a failure, but
// null still comes back, so both must match before a caller uses the result.
template <typename T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

}  // namespace

TEST(NewYrWindow, TheCommandsAndTheWindowAreRegisteredAndTheRebuildsAreTheSuperUsers) {
    for (const char* name : {"new_yr", "mmupcredit", "mmpc", "mmupdate"})
        EXPECT_TRUE(ui::has_window(QString::fromLatin1(name))) << name;
    for (const char* name : {"mmupcredit", "mmupdate"})
        EXPECT_TRUE(shell::find_menu_item(QString::fromLatin1(name))->super_only) << name;
    EXPECT_EQ(shell::find_menu_item(QStringLiteral("mmpc"))->right, QStringLiteral("UT_upc"));
}

TEST(NewYrWindow, OpensOnOptionOneWithTheProposedNameAndMakesTheFileThenEndsTheProgram) {
    qb::testing::OldYear old;
    QFile::rename(old.file(), old.company_file(QStringLiteral("Vivevi10")));
    Module1& m = module1();
    // Set before the window is built: the year 01/04/2010 to 31/03/2011 leads to the proposed
    // dates 01/04/2011 to 31/03/2012 and to the "11 - 12" in the proposed name.
    m.program_dir = old.dir.path();
    m.fy_start = QDate(2010, 4, 1);
    m.fy_end = QDate(2011, 3, 31);
    // The ended flag outlives a test, so it is cleared before the first check and again at the
    // end.
    ui::reset_program_ended();
    msg::Script script;

    auto* w = new year::new_yr;
    // Qt reports a child of an unshown window as not visible, so the visibility checks below need
    // this call first.
    w->show();
    EXPECT_TRUE(child<QRadioButton>(w, "Option1")->isChecked());
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentText(), QStringLiteral("Vivevi10"));
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("Vivevi11 - 12"));
    EXPECT_EQ(child<QLineEdit>(w, "tex1")->text(), QStringLiteral("01/04/2011"));
    EXPECT_EQ(child<QLineEdit>(w, "tex2")->text(), QStringLiteral("31/03/2012"));
    EXPECT_FALSE(child<QComboBox>(w, "Combo2")->isVisible());
    child<QRadioButton>(w, "Option3")->setChecked(true);
    EXPECT_TRUE(child<QComboBox>(w, "Combo2")->isVisible());
    EXPECT_FALSE(child<QLineEdit>(w, "Text1")->isVisible());
    child<QRadioButton>(w, "Option2")->setChecked(true);

    // This name would lead out of the program folder. The refusal must leave the button enabled
    // and the program running, so that the corrected name can go through the same window.
    child<QLineEdit>(w, "Text1")->setText(QStringLiteral("../up"));
    child<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(script.last().text, station::text::kInvalidCompanyName);
    EXPECT_TRUE(child<QPushButton>(w, "Command1")->isEnabled());
    EXPECT_FALSE(ui::program_ended());

    child<QLineEdit>(w, "Text1")->setText(QStringLiteral("Vivevi11 - 12"));
    child<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(script.last().text, t::kOver);
    EXPECT_TRUE(QFileInfo::exists(old.company_file(QStringLiteral("Vivevi11 - 12"))));
    EXPECT_TRUE(ui::program_ended());
    ui::reset_program_ended();
}
