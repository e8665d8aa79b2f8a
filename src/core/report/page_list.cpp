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

template <typename T>
void put(char*& p, T v) {
    std::memcpy(p, &v, sizeof v);
    p += sizeof v;
}

template <typename T>
T take(const char*& p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
}

constexpr quint32 kLatin1 = 0x80000000u;

bool latin1(const QString& text) {
    const auto* u = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        if (u[i] >= 0x100) return false;
    return true;
}

// A page as bytes: its number and lines, each cell's place and text, a
// text of Latin-1 letters one byte a letter. Measured first, then written
// in one piece.
QByteArray packed(const Page& page) {
    constexpr qsizetype kLine = sizeof(quint8) + sizeof(quint32);
    constexpr qsizetype kCell = 2 * sizeof(qint32) + sizeof(quint8) + sizeof(quint32);
    qsizetype size = sizeof(qint32) + sizeof(quint32);
    std::vector<char> narrow;  // each cell's text: one byte a letter
    for (const Line& l : page.lines) {
        size += kLine + kCell * static_cast<qsizetype>(l.cells.size());
        for (const Cell& c : l.cells) {
            narrow.push_back(latin1(c.text) ? 1 : 0);
            size += c.text.size() * (narrow.back() ? 1 : 2);
        }
    }
    QByteArray out(size, Qt::Uninitialized);
    char* p = out.data();
    put<qint32>(p, page.number);
    put<quint32>(p, static_cast<quint32>(page.lines.size()));
    size_t k = 0;
    for (const Line& l : page.lines) {
        put<quint8>(p, static_cast<quint8>(l.kind));
        put<quint32>(p, static_cast<quint32>(l.cells.size()));
        for (const Cell& c : l.cells) {
            put<qint32>(p, c.column);
            put<qint32>(p, c.width);
            put<quint8>(p, c.right ? 1 : 0);
            const auto* u = reinterpret_cast<const char16_t*>(c.text.constData());
            const qsizetype n = c.text.size();
            const bool one_byte = narrow[k++] != 0;
            put<quint32>(p, static_cast<quint32>(n) | (one_byte ? kLatin1 : 0));
            if (one_byte) {
                for (qsizetype i = 0; i < n; ++i) p[i] = static_cast<char>(u[i]);
                p += n;
            } else {
                std::memcpy(p, u, static_cast<size_t>(n) * 2);
                p += n * 2;
            }
        }
    }
    return out;
}

Page unpacked(const QByteArray& bytes) {
    Page page;
    const char* p = bytes.constData();
    page.number = take<qint32>(p);
    page.lines.resize(take<quint32>(p));
    for (Line& l : page.lines) {
        l.kind = static_cast<Line::Kind>(take<quint8>(p));
        l.cells.resize(take<quint32>(p));
        for (Cell& c : l.cells) {
            c.column = take<qint32>(p);
            c.width = take<qint32>(p);
            c.right = take<quint8>(p) != 0;
            const quint32 n = take<quint32>(p);
            const auto size = static_cast<qsizetype>(n & ~kLatin1);
            if (n & kLatin1) {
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
