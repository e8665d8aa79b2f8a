#pragma once
// The text of a PDF page in installed fonts: a fixed-pitch face found through
// fontconfig for the text, and for each character that face lacks the first
// installed face that has it. Runs of a script that needs shaping (Indian
// scripts, combining marks, right-to-left text) are shaped by HarfBuzz; each
// document embeds a subset of the glyphs it used, with a ToUnicode map and
// the original text of every shaped run, so that its text can be extracted.
//
// Every character keeps its cell of the grid: plain text advances exactly one
// cell a character, and a shaped run keeps within the cells of its
// characters (squeezed when its natural width is wider).

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace qb::report::pdf {

class PageText {
  public:
    // Null with a reason when no usable font is installed. `cell` is the
    // width of a character cell and `line` the height of a line, in points.
    static std::unique_ptr<PageText> create(double cell, double line, QString* error);
    ~PageText();
    PageText(const PageText&) = delete;
    PageText& operator=(const PageText&) = delete;

    // Distance from the top of a line to the baseline, in points.
    double baseline() const { return baseline_; }
    // Appends the operators that show one line (no trailing blanks) with its
    // first cell's left edge at x and its baseline at y, inside BT ... ET.
    void show_line(QByteArray& content, const QString& text, bool bold, double x, double y);
    // The page resource dictionary naming every font shown, whose objects are
    // numbered from `first_id` as fonts() returns them.
    QByteArray resources(int first_id) const;
    // The font objects numbered from `first_id` (bodies without "N 0 obj"),
    // each face a subset of the glyphs shown. Call after the last line.
    std::vector<QByteArray> fonts(int first_id) const;

  private:
    struct Impl;
    explicit PageText(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
    double baseline_ = 0;
};

}  // namespace qb::report::pdf
