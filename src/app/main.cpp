// Quorbel: starts in the program directory (the working directory).
#include <QApplication>

#include "shell/ui/start.h"
#include "ui/message_box.h"
#include "ui/report_preview.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorbel"));
    qb::ui::install_message_presenters();
    qb::ui::install_report_destinations();
    auto* splash = new qb::shell::start();
    splash->show();
    return QApplication::exec();
}
