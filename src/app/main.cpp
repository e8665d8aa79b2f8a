// Quorbel: starts in the program directory (the working directory).
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>

#include "core/module1.h"
#include "ui/message_box.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorbel"));
    qb::ui::install_message_presenters();
    qb::module1().program_dir = QDir::currentPath();

    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Quorbel"));
    auto* label = new QLabel(QStringLiteral("Quorbel\n") + qb::module1().program_dir, &w);
    label->setAlignment(Qt::AlignCenter);
    w.setCentralWidget(label);
    w.resize(800, 600);
    w.show();
    return QApplication::exec();
}
