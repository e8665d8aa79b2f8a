/*
 * Fills pages line by line, opening one only when needed; a full page gets its footer, then
 * on_page_ may end the run by returning false. finish comes last, closing the final page.
 */
#include "core/report/engine_parts.h"

namespace qb::report::detail {

Pager::Pager(Document& doc, int first_number, bool page_numbers,
             std::function<std::vector<Line>()> header)
    : doc_(doc),
      first_number_(first_number),
      page_numbers_(page_numbers),
      header_(std::move(header)) {}

void Pager::start() {
    Page p;
    p.number = first_number_ + static_cast<int>(doc_.pages.size());
    p.lines = header_();
    // One line is kept for the footer even without page numbers: 60 lines less a header of 4 leave
    // 55.
    capacity_ = std::max(1, doc_.lines - static_cast<int>(p.lines.size()) - 1);
    doc_.pages.push_back(std::move(p));
    used_ = 0;
    open_ = true;
}

void Pager::close() {
    if (!open_) return;
    if (page_numbers_) {
        Line f;
        f.kind = Line::Kind::PageFooter;
        const QString t = QStringLiteral("Page %1").arg(doc_.pages.back_number());
        f.cells.push_back({t, 0, doc_.width, true});
        doc_.pages.add_line(std::move(f));
    }
    open_ = false;
    if (on_page_ && !on_page_(doc_)) throw Stopped{};
}

void Pager::ensure(int n) {
    // An n above capacity_ leaves an empty page open instead of closing it blank.
    if (open_ && used_ + n > capacity_ && used_ > 0) close();
    if (!open_) start();
}

void Pager::add(Line l) {
    ensure(1);
    doc_.pages.add_line(std::move(l));
    ++used_;
}

void Pager::add(Line::Kind kind, std::span<const CellView> cells) {
    ensure(1);
    doc_.pages.add_line(kind, cells);
    ++used_;
}

void Pager::break_page() {
    if (open_ && used_ > 0) close();
}

void Pager::finish() {
    // A document with no pages still gets one, header included.
    if (!open_ && doc_.pages.empty()) start();
    close();
}

}  // namespace qb::report::detail
