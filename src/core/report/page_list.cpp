#include <QTemporaryFile>
#include <algorithm>
#include <cstring>
#include <mutex>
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
        blocks.push_back(bytes);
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
constexpr size_t kMostCount = 10;  // bytes of the largest count

// Bytes written into storage kept from page to page, grown as a line needs.
class PackBuffer {
  public:
    void clear() { used_ = 0; }
    // Room for `n` more bytes; done() takes where the writing ended.
    char* room(size_t n) {
        if (used_ + n > size_) {
            const size_t size = std::max(2 * size_, used_ + n);
            auto more = std::make_unique<char[]>(size);
            if (used_ > 0) std::memcpy(more.get(), data_.get(), used_);
            data_ = std::move(more);
            size_ = size;
        }
        return data_.get() + used_;
    }
    void done(const char* end) { used_ = static_cast<size_t>(end - data_.get()); }
    QByteArray bytes() const { return QByteArray(data_.get(), static_cast<qsizetype>(used_)); }

  private:
    std::unique_ptr<char[]> data_;
    size_t size_ = 0;
    size_t used_ = 0;
};

QByteArray packed(const Page& page) {
    thread_local PackBuffer out;
    out.clear();
    char* p = out.room(2 * kMostCount);
    put_count(p, static_cast<quint32>(page.number));
    put_count(p, page.lines.size());
    out.done(p);
    for (const Line& l : page.lines) {
        size_t most = 1 + kMostCount;
        for (const Cell& c : l.cells)
            most += 3 * kMostCount + 2 * static_cast<size_t>(c.text.size());
        p = out.room(most);
        *p++ = static_cast<char>(l.kind);
        put_count(p, l.cells.size());
        for (const Cell& c : l.cells) {
            put_count(p, static_cast<quint32>(c.column));
            put_count(p, static_cast<quint32>(c.width));
            const auto n = static_cast<quint64>(c.text.size());
            // The length's bytes depend on the length alone: room for them
            // now, written once the text says whether it is Latin-1.
            char* head = p;
            const int head_bytes = count_bytes(n << 2 | kRight | kLatin1);
            p += head_bytes;
            const auto* u = reinterpret_cast<const char16_t*>(c.text.constData());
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
        out.done(p);
    }
    return out.bytes();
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
      last_(o.last_ ? std::make_unique<Page>(*o.last_) : nullptr) {}
PageList::PageList(PageList&&) noexcept = default;
PageList& PageList::operator=(const PageList& o) {
    if (this != &o) {
        store_ = o.store_;
        packed_ = o.packed_;
        last_ = o.last_ ? std::make_unique<Page>(*o.last_) : nullptr;
    }
    return *this;
}
PageList& PageList::operator=(PageList&&) noexcept = default;
PageList::~PageList() = default;

PageList::Packed PageList::pack(const Page& page) {
    if (!store_) store_ = std::make_shared<Store>();
    const QByteArray bytes = packed(page);
    return {store_->append(bytes), bytes.size()};
}

Page PageList::operator[](size_t i) const {
    if (i == packed_.size()) return *last_;
    const Packed& at = packed_[i];
    return unpacked(store_->read(at.offset, at.size));
}

void PageList::push_back(Page page) {
    if (last_) packed_.push_back(pack(*last_));
    last_ = std::make_unique<Page>(std::move(page));
}

void PageList::clear() {
    packed_.clear();
    last_.reset();
    store_.reset();
}

const Page& PageList::const_iterator::operator*() const {
    if (i_ == list_->packed_.size()) return *list_->last_;
    if (!held_) held_ = std::make_shared<const Page>((*list_)[i_]);
    return *held_;
}

Page& PageList::iterator::operator*() {
    if (i_ == list_->packed_.size()) return *list_->last_;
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
