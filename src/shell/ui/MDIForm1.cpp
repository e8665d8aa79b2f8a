#include "shell/ui/MDIForm1.h"

#include <QMdiArea>

#include "core/module1.h"

namespace qb::shell {

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIForm1"));
    setAttribute(Qt::WA_DeleteOnClose);
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("area"));
    setCentralWidget(area_);
    module1().bill_print_format = 1;
    resize(1024, 720);
}

}  // namespace qb::shell
