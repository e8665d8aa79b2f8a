/*
 * Turns the settings a window has filled in into a finished document and delivers it. run() takes
 * one of two paths: a preview with a stream opener installed gets its pages while they are laid
 * out, and other runs build the whole document first, then give it to the handler or save it as a
 * PDF. Both paths build through render(), where prepare() reads the layout and copies the settings
 * into the engine's input. The handler and the opener are shared by all controls and are replaced
 * as a pair.
 */
#include "core/report/report_control.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "core/messages.h"
#include "core/module1.h"
#include "core/report/engine.h"
#include "core/report/layout.h"

namespace qb::report {

namespace {
// Built on first use, so a handler can be installed even during static initialisation.
DestinationHandler& installed() {
    static DestinationHandler h;
    return h;
}
StreamOpener& installed_stream() {
    static StreamOpener s;
    return s;
}
QString program_dir() {
    const QString d = module1().program_dir;
    return d.isEmpty() ? QDir::currentPath() : d;
}
// Backslashes are turned first because QFileInfo splits on them only under Windows:
// "C:\rep\s1e.qrb" gives "s1e.qrb".
QString display_name(const QString& file) {
    QString p = file;
    p.replace(u'\\', u'/');
    return QFileInfo(p).fileName();
}
}  // namespace

// Leaving out the stream installs an empty opener, which sends previews to the plain handler too.
void set_destination_handler(DestinationHandler h, StreamOpener stream) {
    installed() = std::move(h);
    installed_stream() = std::move(stream);
}
const DestinationHandler& destination_handler() { return installed(); }
const StreamOpener& stream_opener() { return installed_stream(); }

// The old pair is copied before the body overwrites it. Nested scopes must end in reverse order
// for the right pair to come back.
ScopedDestination::ScopedDestination(DestinationHandler h, StreamOpener stream)
    : previous_(installed()), previous_stream_(installed_stream()) {
    installed() = std::move(h);
    installed_stream() = std::move(stream);
}
ScopedDestination::~ScopedDestination() {
    installed() = std::move(previous_);
    installed_stream() = std::move(previous_stream_);
}

QString print_folder() { return QDir(program_dir()).filePath(QStringLiteral("print")); }

QString write_to_print_folder(const Document& doc, QString* error) {
    if (!QDir().mkpath(print_folder())) {
        if (error) *error = QStringLiteral("the folder %1 cannot be made").arg(print_folder());
        return {};
    }
    QString base = QFileInfo(doc.layout).completeBaseName();
    if (base.isEmpty()) base = QStringLiteral("report");
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QDir print(print_folder());
    QString path = print.filePath(QStringLiteral("%1-%2.pdf").arg(base, stamp));
    // Reports made within one second share a stamp: the second gets "-2" added, the third "-3".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = print.filePath(QStringLiteral("%1-%2-%3.pdf").arg(base, stamp).arg(n));
    if (!write_pdf(doc, path, error)) return {};
    return path;
}

void ReportControl::clear_formulas(int first, int last) {
    // Indexing creates missing entries, so clearing 0 to 10 leaves eleven empty formulas that
    // prepare() still passes on.
    for (int i = first; i <= last; ++i) formulas[i].clear();
}

void ReportControl::set_action(int action) {
    if (action == 1) run();
}

namespace {
struct Prepared {
    Layout layout;
    EngineInput input;
};

// `error` must not be null here; render() passes a string of its own.
std::optional<Prepared> prepare(const ReportControl& c, QString* error) {
    if (c.report_file_name.trimmed().isEmpty()) {
        *error = QStringLiteral("no layout file is named");
        return std::nullopt;
    }
    const QString path = find_file_nocase(c.report_file_name, program_dir());
    if (path.isEmpty()) {
        *error = QStringLiteral("the layout file was not found in %1").arg(program_dir());
        return std::nullopt;
    }
    LayoutError le;
    auto layout = read_layout(path, &le);
    if (!layout) {
        *error = QStringLiteral("the layout cannot be read: %1").arg(le.message);
        return std::nullopt;
    }
    Prepared p{std::move(*layout), {}};
    p.input.data_files = c.data_files;
    p.input.selection = c.selection_formula;
    p.input.group_selection = c.group_selection_formula;
    // Formulas go over in ascending index order without their indexes: 0 and 5 arrive as the first
    // and second.
    for (const auto& [i, f] : c.formulas) p.input.named_formulas.push_back(f);
    p.input.run_tables = c.run_tables;
    p.input.retry = c.retry;
    return p;
}
}  // namespace

std::optional<Document> render(const ReportControl& control, QString* error,
                               std::function<bool(const Document&)> on_page, bool* stopped) {
    // Cleared first, so a failure in prepare() reads as a fault and not as a stop.
    if (stopped) *stopped = false;
    QString e;
    auto p = prepare(control, &e);
    if (!p) {
        if (error) *error = e;
        return std::nullopt;
    }
    p->input.on_page = std::move(on_page);
    EngineError ee;
    auto doc = build_document(p->layout, p->input, &ee);
    if (!doc && error) *error = ee.message;
    if (!doc && stopped) *stopped = ee.stopped;
    return doc;
}

// The message is kept even when it is not shown, so last_error() still tells a silent window why.
bool ReportControl::fail(const QString& layout, const QString& fault) {
    error_ = QStringLiteral("THE REPORT %1 COULD NOT BE RUN: %2.").arg(layout, fault);
    if (show_faults)
        msg::show(error_, msg::title(QStringLiteral("REPORT")), msg::Buttons::Ok,
                  msg::Icon::Critical);
    return false;
}

// The result refers to `doc`, which must outlive it. A destination other than kToPrinter counts as
// preview.
Delivery ReportControl::delivery(const Document& doc, const QString& layout) const {
    return {doc, destination == kToPrinter ? kToPrinter : kToPreview,
            QRect(window_left, window_top, window_width, window_height), window_parent.data(),
            layout};
}

// The preview is opened at the first page laid out and given each page after
// it; printing and PDF files take the whole document only.
bool ReportControl::run_streamed(const QString& layout) {
    std::unique_ptr<PageStream> stream;
    bool unopened = false;
    // False stops the run both when the viewer cannot open and when it was closed; `unopened`
    // tells the two apart.
    auto on_page = [&](const Document& so_far) {
        if (stream) return stream->add(so_far);
        stream = stream_opener()(delivery(so_far, layout));
        unopened = !stream;
        return !unopened;
    };
    QString fault;
    bool stopped = false;
    auto doc = render(*this, &fault, on_page, &stopped);
    // Tested before `stopped`, which would otherwise report the unopened preview as a success.
    if (unopened) return fail(layout, QStringLiteral("the preview could not be opened"));
    if (!doc) {
        if (stream) stream->abandon();
        last_.reset();
        // Closed by the one looking at it: nothing more to show or say.
        if (stopped) return true;
        return fail(layout, fault);
    }
    last_ = std::move(doc);
    // No page came through on_page, so the viewer opens on the whole document.
    if (!stream) stream = stream_opener()(delivery(*last_, layout));
    if (!stream) return fail(layout, QStringLiteral("the preview could not be opened"));
    stream->finish(*last_);
    return true;
}

bool ReportControl::run() {
    error_.clear();
    const QString name = display_name(report_file_name);
    if (destination != kToPrinter && stream_opener()) return run_streamed(name);
    QString fault;
    auto doc = render(*this, &fault);
    if (!doc) return fail(name, fault);
    last_ = std::move(doc);

    // Made after the move, so it refers to the document the control keeps.
    const Delivery d = delivery(*last_, name);
    if (const auto& h = destination_handler()) {
        QString why;
        if (!h(d, &why))
            return fail(name, why.isEmpty() ? QStringLiteral("the output failed") : why);
        return true;
    }
    QString why;
    const QString path = write_to_print_folder(*last_, &why);
    if (path.isEmpty()) return fail(name, why);
    msg::show(QStringLiteral("THE REPORT WAS SAVED AS %1").arg(QDir::toNativeSeparators(path)),
              msg::title(QStringLiteral("REPORT")), msg::Buttons::Ok, msg::Icon::Information);
    return true;
}

}  // namespace qb::report
