#pragma once
// A small company file and a program directory holding the layouts, shared by
// the report tests.

#include <QDir>
#include <QFile>
#include <QString>
#include <functional>
#include <optional>
#include <ostream>

#include "core/db/database.h"
#include "core/module1.h"
#include "core/report/document.h"
#include "core/report/report_control.h"
#include "support/temp_dir.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace qb::testing {

class ReportShop {
  public:
    ReportShop();
    QString company() const { return company_; }
    QString dir() const { return dir_.path(); }
    // Writes a layout file into the program directory.
    void write_layout(const QString& name, const QString& text) const;
    // A control set up as the main window sets it: company file at index 0.
    report::ReportControl control(const QString& layout) const;

  private:
    TempProgramDir dir_;
    QString company_;
};

// Runs and captures what reaches the destination (nullopt when the run failed).
struct Captured {
    bool ok = false;
    std::optional<report::Document> doc;
    int destination = -1;
    QString text() const { return doc ? report::to_text(*doc) : QString(); }
};
Captured run_captured(report::ReportControl& c);

// Compares with tests/core/report/golden/<name>; QB_UPDATE_GOLDEN=1 writes it instead.
void expect_golden(const QString& name, const QString& actual);

}  // namespace qb::testing
