// quorbel-setup --help
//     Prints the usage.
// quorbel-setup DIR
//     Lays out a fresh program directory in DIR. The super user's first
//     password comes from QUORBEL_SUPER_PASSWORD, else it is asked for at the
//     terminal. Refuses to overwrite an existing program directory's files.
// quorbel-setup DIR companies
//     Lists the companies of DIR with their company numbers.
// quorbel-setup DIR grant USER_ID COMPANY [RIGHT ...]
//     Writes the rights row of a user for a company into DIR/report.sec:
//     the named rights, or every right when none is named. COMPANY is the
//     company's name as the chooser lists it, or its number.
//
// The layouts are copied from QUORBEL_LAYOUTS_DIR when it is set, else from
// the source tree's layouts folder.

#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <iostream>
#include <string>

#include "core/program_dir.h"
#include "shell/company.h"

namespace {

int usage(std::ostream& out = std::cerr, int rc = 2) {
    out << "usage: quorbel-setup DIR\n"
           "       quorbel-setup DIR companies\n"
           "       quorbel-setup DIR grant USER_ID COMPANY [RIGHT ...]\n";
    return rc;
}

QString read_hidden(const char* prompt) {
    std::cerr << prompt << std::flush;
    termios old{};
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
        std::cerr << '\n';
    }
    return QString::fromStdString(line);
}

QString super_password() {
    const QByteArray env = qgetenv("QUORBEL_SUPER_PASSWORD");
    if (!env.isEmpty()) return QString::fromUtf8(env);
    const QString first = read_hidden("Password for the super user: ");
    if (first.isEmpty()) return QString();
    if (read_hidden("Type it again: ") != first) {
        std::cerr << "quorbel-setup: the two passwords differ\n";
        return QString();
    }
    return first;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.contains(u"--help") || args.contains(u"-h")) return usage(std::cout, 0);
    // An option is never taken for a directory to lay out.
    if (args.isEmpty() || args[0].startsWith(u'-')) return usage();
    const QString dir = args[0];

    if (args.size() == 1) {
        QString layouts = QString::fromUtf8(qgetenv("QUORBEL_LAYOUTS_DIR"));
        if (layouts.isEmpty()) layouts = QStringLiteral(QUORBEL_LAYOUTS_DIR);
        const QString password = super_password();
        if (password.isEmpty()) {
            std::cerr << "quorbel-setup: no password given for the super user\n";
            return 1;
        }
        const QString error = qb::lay_out_program_dir(dir, password, layouts);
        if (!error.isEmpty()) {
            std::cerr << "quorbel-setup: " << error.toStdString() << '\n';
            return 1;
        }
        std::cout << "Program directory laid out in " << dir.toStdString() << '\n';
        return 0;
    }

    if (args.size() == 2 && args[1] == u"companies") {
        for (const auto& c : qb::shell::company_numbers(dir))
            std::cout << c.number << '\t' << c.name.toStdString() << '\n';
        return 0;
    }

    if (args.size() >= 4 && args[1] == u"grant") {
        bool ok_user = false;
        const int user = args[2].toInt(&ok_user);
        if (!ok_user) return usage();
        const auto company = qb::shell::find_company(dir, args[3]);
        if (!company) {
            std::cerr << "quorbel-setup: no company " << args[3].toStdString() << " in "
                      << dir.toStdString() << " (see quorbel-setup DIR companies)\n";
            return 1;
        }
        const QString error = qb::grant_rights(dir, user, company->number, args.mid(4));
        if (!error.isEmpty()) {
            std::cerr << "quorbel-setup: " << error.toStdString() << '\n';
            return 1;
        }
        std::cout << "Rights of user " << user << " written for " << company->name.toStdString()
                  << " (company number " << company->number << ")\n";
        return 0;
    }
    return usage();
}
