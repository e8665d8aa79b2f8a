#pragma once
// A rendered report: pages of lines of cells on a character grid. The same
// document is drawn on screen, on a printer and into a PDF, and written as
// plain text for tests.

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

class QPainter;

namespace qb::report {

struct Cell {
    QString text;
    int column = 0;  // character position
    int width = 0;
    bool right = false;
};

struct Line {
    enum class Kind {
        Title,
        Heading,
        Rule,
        Detail,
        GroupHeader,
        GroupFooter,
        Total,
        Text,
        PageFooter
    };
    Kind kind = Kind::Detail;
    std::vector<Cell> cells;
    bool bold() const {
        return kind == Kind::Title || kind == Kind::Heading || kind == Kind::GroupHeader ||
               kind == Kind::GroupFooter || kind == Kind::Total;
    }
};

// A cell whose text is held elsewhere while its line is added.
struct CellView {
    const QString* text = nullptr;
    int column = 0;
    int width = 0;
    bool right = false;
};

struct Page {
    int number = 1;
    std::vector<Line> lines;
};

// The pages of a document, packed, in memory while they are few and in a
// temporary file beyond that, so that a report of any length takes little
// memory. The last page, the one being laid out, is packed a line at a time
// as its lines come; asked for as a page it is unpacked, and held whole once
// it may change. A page read back by index is a copy; iterating a document
// that is not const lets a page be changed in place. Copies share the
// packed pages.
class PageList {
    struct Store;

  public:
    PageList();
    PageList(std::initializer_list<Page> pages);
    PageList(const PageList&);
    PageList(PageList&&) noexcept;
    PageList& operator=(const PageList&);
    PageList& operator=(PageList&&) noexcept;
    ~PageList();

    size_t size() const { return packed_.size() + (has_last_ ? 1 : 0); }
    bool empty() const { return !has_last_; }
    Page operator[](size_t i) const;
    Page front() const { return (*this)[0]; }
    // The last page; not empty.
    Page& back();
    const Page& back() const;
    int back_number() const;
    void push_back(Page page);
    // A line at the end of the last page; not empty.
    void add_line(Line line);
    // The same, its cells' texts read where they are held.
    void add_line(Line::Kind kind, std::span<const CellView> cells);
    void clear();

    class const_iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Page;
        using difference_type = std::ptrdiff_t;
        using pointer = const Page*;
        using reference = const Page&;
        const_iterator(const PageList* list, size_t i) : list_(list), i_(i) {}
        const Page& operator*() const;
        const Page* operator->() const { return &**this; }
        const_iterator& operator++() {
            ++i_;
            held_.reset();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

      private:
        const PageList* list_;
        size_t i_;
        mutable std::shared_ptr<const Page> held_;
    };
    // A page changed through it is packed again when the iterator moves on.
    class iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Page;
        using difference_type = std::ptrdiff_t;
        using pointer = Page*;
        using reference = Page&;
        iterator(PageList* list, size_t i) : list_(list), i_(i) {}
        iterator(const iterator&) = delete;
        iterator& operator=(const iterator&) = delete;
        iterator(iterator&&) = default;
        ~iterator() { put_back(); }
        Page& operator*();
        Page* operator->() { return &**this; }
        iterator& operator++() {
            put_back();
            ++i_;
            return *this;
        }
        bool operator==(const iterator& o) const { return i_ == o.i_; }
        bool operator!=(const iterator& o) const { return i_ != o.i_; }

      private:
        void put_back();
        PageList* list_;
        size_t i_;
        std::unique_ptr<Page> held_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size()}; }

  private:
    struct Packed {
        qint64 offset = 0;
        qint64 size = 0;
    };
    Packed keep(const QByteArray& bytes);
    Packed pack(const Page& page);
    Packed close_last();
    std::shared_ptr<Store> store_;
    std::vector<Packed> packed_;
    bool has_last_ = false;
    int last_number_ = 0;
    quint32 last_lines_ = 0;
    QByteArray open_;                            // the last page's lines, packed as they came
    std::unique_ptr<Page> last_;                 // the last page whole, once it may change
    mutable std::shared_ptr<const Page> shown_;  // the last page unpacked to be read
};

// How a run read its records: one by one, or a summary's groups made by
// SQL, or added up as they were read (by SQL's sums, or here as the rows came).
enum class ReadWay { Records, Grouped, Totalled };

struct Document {
    QString layout;                // layout file name
    QString title;                 // the report's title (hd or rpthead), else the layout name
    int width = 80;                // characters per line
    int lines = 60;                // lines per page
    QSizeF paper{210, 297};        // the sheet in millimetres
    int records = 0;               // records printed
    std::vector<QString> queries;  // the statements the records were read with
    ReadWay read_way = ReadWay::Records;
    PageList pages;
};

// One line as text (cells placed on the grid, trailing blanks removed).
QString line_text(const Line& line, int width);
// The whole document; pages are separated by a form-feed line.
QString to_text(const Document& doc);
// Draws one page scaled into the target rectangle of the painter's device.
void paint_page(QPainter& painter, const Document& doc, int page_index, const QRectF& target);
// Writes the document as a PDF on its paper. False with a reason when the file cannot be written.
bool write_pdf(const Document& doc, const QString& path, QString* error = nullptr);

}  // namespace qb::report
