/*
 * Shows the firm name with fixed texts about the program, and offers a button that starts the
 * system information tool. The constructor does all the filling, so the window is complete before
 * it is shown.
 */
#include "shell/ui/frmAbout.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/module1.h"
#include "core/platform/drives.h"
#include "shell/about.h"
#include "shell/exit_text.h"
#include "ui/network_status.h"
#include "ui/window_registry.h"

namespace qb::shell {

namespace t = exit_text;

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(t::kAboutCaption);
    auto* lay = new QVBoxLayout(this);
    lblTitle_ = new QLabel(this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    QFont f = lblTitle_->font();
    f.setBold(true);
    lblTitle_->setFont(f);
    lay->addWidget(lblTitle_);
    auto* description = new QLabel(t::kAboutDescription, this);
    description->setObjectName(QStringLiteral("lblDescription"));
    lay->addWidget(description);
    auto* platforms = new QLabel(t::kAboutPlatforms, this);
    platforms->setObjectName(QStringLiteral("lblDisclaimer"));
    lay->addWidget(platforms);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* sys = new QPushButton(t::kSysInfoButton, this);
    sys->setObjectName(QStringLiteral("cmdSysInfo"));
    // Without this, the button would become the default one on getting the focus; now Enter still
    // means OK.
    sys->setAutoDefault(false);
    row->addWidget(ok);
    row->addWidget(sys);
    lay->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    connect(sys, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    // Reads the name from the open data file, so the constructor can wait on the file while the
    // retry handler is at work.
    lblTitle_->setText(firm_name(module1().data_file_path, ui::painting_retry()));
}

// Tells the user when the tool could not be started; on success nothing is shown.
void frmAbout::StartSysInfo() {
    if (!platform::start_system_info_tool()) msg::show(t::kSysInfoUnavailable, QString());
}

}  // namespace qb::shell

QB_REGISTER_WINDOW(frmAbout, [](QWidget* main) {
    auto* w = new qb::shell::frmAbout(main);
    // With this attribute exec deletes the dialog before it returns, so w must not be used after
    // that call.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->exec();
});
