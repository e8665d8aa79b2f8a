// Every test binary starts here: C locale, an application object, no real boxes,
// and every window open to the tests (the tests of rights give their own
// decision).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "core/window_rights.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    qb::set_window_rights([](const QString&) { return true; });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
