#pragma once
// The report control every printing window holds (one per window). A window
// sets the members it needs and calls set_action(1) (or run()); a member a run
// does not set keeps the value it had after the previous run.
//
//   qb::report::ReportControl crpt1;
//   crpt1.report_file_name = qb::module1().program_file("s1e.qrb");   // or a bare name
//   crpt1.data_files[0] = qb::module1().data_file_path;
//   crpt1.clear_formulas(0, 10);
//   crpt1.formulas[0] = "hd=" + qb::report::quote_text(title);
//   crpt1.selection_formula = "{bills.inv_no_cash}=" + qb::report::number_literal(12);
//   crpt1.destination = qb::report::kToPrinter;
//   crpt1.set_action(1);
//
// The run opens every data file shared and read-only with the data layer's
// endless retry (waiting while another station holds a file exclusively). A
// missing layout, a rejected formula or a failed run shows a message naming
// the layout and the fault, and run() answers false.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/db/database.h"
#include "core/report/document.h"
#include "core/report/engine.h"

namespace qb::report {

inline constexpr int kToPreview = 0;
inline constexpr int kToPrinter = 1;

// What a destination receives.
struct Delivery {
    const Document& document;
    int destination = kToPreview;
    QRect window;               // preview position (left, top, width, height); empty: maximised
    QObject* parent = nullptr;  // a window to dock the preview inside; null: free window
    QString layout;             // layout file name, for captions and file names
};

// Shows or prints a document. Returns false with a reason when it could not.
using DestinationHandler = std::function<bool(const Delivery&, QString* error)>;

// A viewer that shows the pages while the run lays them out: opened with the
// first page, it takes each page as it is made and the whole document at the end.
class PageStream {
  public:
    virtual ~PageStream() = default;
    // The document so far, its last page the new one. False when the viewer
    // was closed: the run stops.
    virtual bool add(const Document& so_far) = 0;
    // The run is over: the whole document.
    virtual void finish(const Document& whole) = 0;
    // The run failed: the viewer goes, showing nothing of it.
    virtual void abandon() = 0;
};
// Opens a viewer on a delivery holding the first page; null when it cannot.
using StreamOpener = std::function<std::unique_ptr<PageStream>(const Delivery& first)>;

// The window layer installs the preview and printer destination at start-up,
// and with it the preview that takes pages as they are made (every run to
// the preview then goes there). Without a handler, a run writes a PDF into
// the program directory's print/ folder and says where.
void set_destination_handler(DestinationHandler h, StreamOpener stream = {});
const DestinationHandler& destination_handler();
const StreamOpener& stream_opener();

// While alive, runs deliver to the given handler (and stream) instead (tests).
class ScopedDestination {
  public:
    explicit ScopedDestination(DestinationHandler h, StreamOpener stream = {});
    ~ScopedDestination();
    ScopedDestination(const ScopedDestination&) = delete;
    ScopedDestination& operator=(const ScopedDestination&) = delete;

  private:
    DestinationHandler previous_;
    StreamOpener previous_stream_;
};

// The folder that printed reports go to as PDF files where the machine has
// no printer: <program_dir>/print.
QString print_folder();
// Writes the document into <program_dir>/print/ under a fresh name built from
// the layout's name; returns the path, or empty with the reason.
QString write_to_print_folder(const Document& doc, QString* error);

class ReportControl {
  public:
    QString report_file_name;           // full path, or a name found in the program directory
    std::map<int, QString> data_files;  // data file by layout index
    QString selection_formula;
    QString group_selection_formula;
    std::map<int, QString> formulas;  // "name=expression" by index
    int destination = kToPreview;
    int window_left = 0;
    int window_top = 0;
    // No size given: the preview opens maximised.
    int window_width = 0;
    int window_height = 0;
    QPointer<QObject> window_parent;   // docks the preview inside this window
    std::vector<RunTable> run_tables;  // tables the run makes for itself
    db::RetryPolicy retry;             // a window may show "NETWORK BUSY" here
    bool show_faults = true;           // false: a failed run shows no message (a window retrying)

    // Empties formulas first..last (inclusive).
    void clear_formulas(int first, int last);
    // Writing 1 runs the report; other values do nothing.
    void set_action(int action);
    // Runs: builds the document and hands it to the destination; a preview
    // that takes pages as they are made shows the first as soon as it is laid
    // out, and closing it stops the run (true, no document kept). On a fault
    // shows the message and returns false.
    bool run();

    // The document of the last successful run (tests, the preview's reprint).
    const std::optional<Document>& last_document() const { return last_; }
    // The message of the last failed run (empty after a successful one).
    const QString& last_error() const { return error_; }

  private:
    bool fail(const QString& layout, const QString& fault);
    Delivery delivery(const Document& doc, const QString& layout) const;
    bool run_streamed(const QString& layout);
    std::optional<Document> last_;
    QString error_;
};

// Builds the document of a run without delivering it (tests, benchmarks);
// `on_page` as in EngineInput (`stopped` set when it stopped the run).
std::optional<Document> render(const ReportControl& control, QString* error,
                               std::function<bool(const Document&)> on_page = {},
                               bool* stopped = nullptr);

}  // namespace qb::report
