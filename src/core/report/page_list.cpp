#include <QTemporaryFile>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "core/report/document.h"

namespace qb::report {

// The packed pages of a document and of its copies; pages are only added.
// They stay in memory up to kInMemory bytes, then all go to a temporary file.
// In memory each page keeps its own block, so adding one never copies those
// before it, and a block freed by an earlier report is used again rather
// than fresh memory.
struct PageList::Store {
    static constexpr qint64 kInMemory = 1 << 20;
    std::mutex mutex;
    std::vector<QByteArray> blocks;  // in memory: the pages packed, in order
    std::vector<qint64> starts;      // where each block starts
    std::unique_ptr<QTemporaryFile> file;
    qint64 end = 0;

    qint64 append(const QByteArray& bytes) {
        const std::lock_guard lock(mutex);
        const qint64 at = end;
        if (!file && end + bytes.size() > kInMemory) {
            auto f = std::make_unique<QTemporaryFile>();
            bool written = f->open();
            for (size_t i = 0; written && i < blocks.size(); ++i)
                written = f->write(blocks[i]) == blocks[i].size();
            if (written) {
                file = std::move(f);
                blocks.clear();
                starts.clear();
            }
        }
        if (file) {
            file->seek(at);
            if (file->write(bytes) != bytes.size()) {
                // The disk is full: the rest stays in memory.
                file->seek(0);
                blocks = {file->read(at)};
                starts = {0};
                file.reset();
                keep(bytes, at);
            }
        } else {
            keep(bytes, at);
        }
        end += bytes.size();
        return at;
    }

    QByteArray read(qint64 offset, qint64 size) {
        const std::lock_guard lock(mutex);
        if (file) {
            file->seek(offset);
            return file->read(size);
        }
        // The block that holds the offset; a page is read as it was added.
        auto it = std::upper_bound(starts.begin(), starts.end(), offset);
        size_t i = static_cast<size_t>(it - starts.begin()) - 1;
        if (starts[i] == offset && blocks[i].size() == size) return blocks[i];
        QByteArray out;
        for (qint64 at = offset; at < offset + size; ++i) {
            const qint64 from = at - starts[i];
            const qint64 n = std::min(blocks[i].size() - from, offset + size - at);
            out.append(blocks[i].constData() + from, n);
            at += n;
        }
        return out;
    }

  private:
    void keep(const QByteArray& bytes, qint64 at) {
        // A copy of its own size: the page's bytes may be written into again.
        blocks.push_back(QByteArray(bytes.constData(), bytes.size()));
        starts.push_back(at);
    }
};

namespace {

// A page as bytes, as small as they come, so that a long report keeps little
// in memory and writes little to its file: the page's number and line count;
// for each line its kind and cell count; for each cell its column, width and
// text's length with two flags (right-aligned, one byte a letter), each
// count in seven-bit groups, then the text, Latin-1 one byte a letter, else
// UTF-16. Written in one pass, each text copied as it is checked.
inline void put_count(char*& p, quint64 v) {
    while (v >= 0x80) {
        *p++ = static_cast<char>(v | 0x80);
        v >>= 7;
    }
    *p++ = static_cast<char>(v);
}

quint64 take_count(const char*& p) {
    quint64 v = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = static_cast<unsigned char>(*p++);
        v |= static_cast<quint64>(b & 0x7f) << shift;
        if (b < 0x80) return v;
    }
}

inline int count_bytes(quint64 v) {
    int n = 1;
    for (; v >= 0x80; v >>= 7) ++n;
    return n;
}

constexpr quint64 kRight = 1;
constexpr quint64 kLatin1 = 2;
constexpr qsizetype kMostCount = 10;  // bytes of the largest count
// The page's number and line count lead its bytes, five groups each, so
// that room for them is kept before the lines are known.
constexpr qsizetype kPageHead = 10;

void put_head(QByteArray& out, int number, quint32 lines) {
    char* p = out.data();
    for (const quint32 v : {static_cast<quint32>(number), lines})
        for (int k = 0; k < 5; ++k)
            *p++ = static_cast<char>(((v >> (7 * k)) & 0x7f) | (k < 4 ? 0x80 : 0));
}

// One line added at the end of `out`, its storage grown as it needs; its
// cells as `cell_at` gives them by their place.
template <typename CellAt>
void put_line(QByteArray& out, Line::Kind kind, size_t cells, CellAt cell_at) {
    qsizetype most = 1 + kMostCount;
    for (size_t i = 0; i < cells; ++i) most += 3 * kMostCount + 2 * cell_at(i).text->size();
    const qsizetype at = out.size();
    out.resize(at + most);
    char* const begin = out.data();
    char* p = begin + at;
    *p++ = static_cast<char>(kind);
    put_count(p, cells);
    for (size_t i = 0; i < cells; ++i) {
        const CellView c = cell_at(i);
        put_count(p, static_cast<quint32>(c.column));
        put_count(p, static_cast<quint32>(c.width));
        const auto n = static_cast<quint64>(c.text->size());
        // The length's bytes depend on the length alone: room for them
        // now, written once the text says whether it is Latin-1.
        char* head = p;
        const int head_bytes = count_bytes(n << 2 | kRight | kLatin1);
        p += head_bytes;
        const auto* u = reinterpret_cast<const char16_t*>(c.text->constData());
        char16_t all = 0;
        for (quint64 i = 0; i < n; ++i) {
            p[i] = static_cast<char>(u[i]);
            all |= u[i];
        }
        const bool one_byte = all < 0x100;
        if (one_byte) {
            p += n;
        } else {
            std::memcpy(p, u, 2 * n);
            p += 2 * n;
        }
        quint64 v = n << 2 | (c.right ? kRight : 0) | (one_byte ? kLatin1 : 0);
        for (int k = 0; k < head_bytes; ++k, v >>= 7)
            head[k] = static_cast<char>((v & 0x7f) | (k + 1 < head_bytes ? 0x80 : 0));
    }
    out.resize(p - begin);
}

void put_line(QByteArray& out, const Line& l) {
    put_line(out, l.kind, l.cells.size(), [&](size_t i) {
        const Cell& c = l.cells[i];
        return CellView{&c.text, c.column, c.width, c.right};
    });
}

QByteArray packed(const Page& page) {
    QByteArray out(kPageHead, Qt::Uninitialized);
    for (const Line& l : page.lines) put_line(out, l);
    put_head(out, page.number, static_cast<quint32>(page.lines.size()));
    return out;
}

Page unpacked(const QByteArray& bytes) {
    Page page;
    const char* p = bytes.constData();
    page.number = static_cast<qint32>(static_cast<quint32>(take_count(p)));
    page.lines.resize(take_count(p));
    for (Line& l : page.lines) {
        l.kind = static_cast<Line::Kind>(static_cast<unsigned char>(*p++));
        l.cells.resize(take_count(p));
        for (Cell& c : l.cells) {
            c.column = static_cast<qint32>(static_cast<quint32>(take_count(p)));
            c.width = static_cast<qint32>(static_cast<quint32>(take_count(p)));
            const quint64 head = take_count(p);
            c.right = (head & kRight) != 0;
            const auto size = static_cast<qsizetype>(head >> 2);
            if (head & kLatin1) {
                c.text = QString::fromLatin1(p, size);
                p += size;
            } else {
                c.text = QString(size, Qt::Uninitialized);
                std::memcpy(c.text.data(), p, static_cast<size_t>(size) * 2);
                p += size * 2;
            }
        }
    }
    return page;
}

}  // namespace

PageList::PageList() = default;
PageList::PageList(std::initializer_list<Page> pages) {
    for (const Page& p : pages) push_back(p);
}
PageList::PageList(const PageList& o)
    : store_(o.store_),
      packed_(o.packed_),
      has_last_(o.has_last_),
      last_number_(o.last_number_),
      last_lines_(o.last_lines_),
      open_(o.open_),
      last_(o.last_ ? std::make_unique<Page>(*o.last_) : nullptr),
      shown_(o.shown_) {}
// A list moved from is empty.
PageList::PageList(PageList&& o) noexcept
    : store_(std::move(o.store_)),
      packed_(std::exchange(o.packed_, {})),
      has_last_(std::exchange(o.has_last_, false)),
      last_number_(o.last_number_),
      last_lines_(o.last_lines_),
      open_(std::exchange(o.open_, {})),
      last_(std::move(o.last_)),
      shown_(std::move(o.shown_)) {}
PageList& PageList::operator=(const PageList& o) {
    if (this != &o) *this = PageList(o);
    return *this;
}
PageList& PageList::operator=(PageList&& o) noexcept {
    if (this != &o) {
        store_ = std::move(o.store_);
        packed_ = std::exchange(o.packed_, {});
        has_last_ = std::exchange(o.has_last_, false);
        last_number_ = o.last_number_;
        last_lines_ = o.last_lines_;
        open_ = std::exchange(o.open_, {});
        last_ = std::move(o.last_);
        shown_ = std::move(o.shown_);
    }
    return *this;
}
PageList::~PageList() = default;

PageList::Packed PageList::keep(const QByteArray& bytes) {
    if (!store_) store_ = std::make_shared<Store>();
    return {store_->append(bytes), bytes.size()};
}

PageList::Packed PageList::pack(const Page& page) { return keep(packed(page)); }

PageList::Packed PageList::close_last() {
    if (last_) return pack(*last_);
    put_head(open_, last_number_, last_lines_);
    return keep(open_);
}

Page PageList::operator[](size_t i) const {
    if (i == packed_.size()) return back();
    const Packed& at = packed_[i];
    return unpacked(store_->read(at.offset, at.size));
}

Page& PageList::back() {
    if (!last_) {
        last_ = std::make_unique<Page>(std::as_const(*this).back());
        shown_.reset();
    }
    return *last_;
}

const Page& PageList::back() const {
    if (last_) return *last_;
    if (!shown_) {
        QByteArray bytes = open_;
        put_head(bytes, last_number_, last_lines_);
        shown_ = std::make_shared<const Page>(unpacked(bytes));
    }
    return *shown_;
}

int PageList::back_number() const { return last_ ? last_->number : last_number_; }

void PageList::push_back(Page page) {
    if (has_last_) packed_.push_back(close_last());
    has_last_ = true;
    last_.reset();
    shown_.reset();
    last_number_ = page.number;
    last_lines_ = 0;
    open_.resize(kPageHead);
    for (Line& l : page.lines) add_line(std::move(l));
}

void PageList::add_line(Line line) {
    if (last_) {
        last_->lines.push_back(std::move(line));
        return;
    }
    put_line(open_, line);
    ++last_lines_;
    shown_.reset();
}

void PageList::add_line(Line::Kind kind, std::span<const CellView> cells) {
    if (last_) {
        Line line;
        line.kind = kind;
        for (const CellView& c : cells) line.cells.push_back({*c.text, c.column, c.width, c.right});
        return add_line(std::move(line));
    }
    put_line(open_, kind, cells.size(), [&](size_t i) { return cells[i]; });
    ++last_lines_;
    shown_.reset();
}

void PageList::clear() {
    packed_.clear();
    has_last_ = false;
    open_.clear();
    last_.reset();
    shown_.reset();
    store_.reset();
}

const Page& PageList::const_iterator::operator*() const {
    if (i_ == list_->packed_.size()) return list_->back();
    if (!held_) held_ = std::make_shared<const Page>((*list_)[i_]);
    return *held_;
}

Page& PageList::iterator::operator*() {
    if (i_ == list_->packed_.size()) return list_->back();
    if (!held_) held_ = std::make_unique<Page>((*list_)[i_]);
    return *held_;
}

void PageList::iterator::put_back() {
    if (!held_) return;
    const std::unique_ptr<Page> page = std::move(held_);
    Packed& at = list_->packed_[i_];
    if (packed(*page) != list_->store_->read(at.offset, at.size)) at = list_->pack(*page);
}

}  // namespace qb::report
