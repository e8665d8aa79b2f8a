// Quorbel: starts in the program directory (the working directory).
#include <QApplication>
#include <QDir>

#include "core/module1.h"
#include "core/platform/freed_memory.h"
#include "core/program_dir.h"
#include "shell/ui/start.h"
#include "ui/guarded_application.h"
#include "ui/message_box.h"
#include "ui/network_status.h"
#include "ui/report_preview.h"

int main(int argc, char** argv) {
    qb::keep_freed_memory();
    qb::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorbel"));
    qb::ui::install_message_presenters();
    qb::ui::install_report_destinations();
    qb::ui::install_network_busy_notice();
    auto* splash = new qb::shell::start();
    splash->show();
    const int rc = QApplication::exec();
    // This program's scratch databases are of no use to anyone once it ends.
    if (!qb::module1().program_dir.isEmpty())
        QDir(qb::scratch_dir(qb::module1().program_dir)).removeRecursively();
    return rc;
}
