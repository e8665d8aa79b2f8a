#include "core/report/pdf_text.h"

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

namespace qb::report::pdf {

namespace {

// One installed face, loaded once for the process and never changed after.
struct Face {
    QByteArray file;
    int index = 0;
    hb_face_t* face = nullptr;  // null when the file could not be read
    hb_font_t* font = nullptr;
    double upem = 1000;
    QByteArray name;  // PostScript name, reduced to what a PDF name may hold
    bool fixed = false;
};

hb_codepoint_t glyph_of(const Face& f, char32_t cp) {
    hb_codepoint_t g = 0;
    return hb_font_get_nominal_glyph(f.font, cp, &g) ? g : 0;
}

QByteArray postscript_name(hb_face_t* face) {
    char buf[128];
    unsigned len = sizeof buf;
    hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &len, buf);
    QByteArray name;
    for (unsigned i = 0; i < len && buf[i]; ++i) {
        const char c = buf[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
            name += c;
    }
    return name.isEmpty() ? QByteArray("Font") : name;
}

// The faces fontconfig offers for fixed-pitch text of a weight, best first;
// those used are loaded once for the process.
class Library {
  public:
    static Library& get() {
        static Library lib;
        return lib;
    }

    // The face for the text of a weight: the first fixed-pitch face, else the
    // first face; null when none can be read.
    const Face* primary(bool bold) {
        std::lock_guard lock(m_);
        return sorted(bold).primary;
    }

    // The first face that has the character, null when none has.
    const Face* fallback(bool bold, char32_t cp) {
        std::lock_guard lock(m_);
        Weight& w = sorted(bold);
        if (auto it = w.fallback.find(cp); it != w.fallback.end()) return it->second;
        const Face* found = nullptr;
        for (int i = 0; i < w.set->nfont && !found; ++i) {
            FcPattern* p = w.set->fonts[i];
            FcCharSet* chars = nullptr;
            if (!usable(p) || FcPatternGetCharSet(p, FC_CHARSET, 0, &chars) != FcResultMatch ||
                !FcCharSetHasChar(chars, cp))
                continue;
            const Face* f = load(p);
            if (f && glyph_of(*f, cp) != 0) found = f;
        }
        w.fallback.emplace(cp, found);
        return found;
    }

  private:
    struct Weight {
        FcFontSet* set = nullptr;
        const Face* primary = nullptr;
        std::unordered_map<char32_t, const Face*> fallback;
    };
    std::mutex m_;
    Weight weights_[2];
    std::vector<std::unique_ptr<Face>> faces_;

    // Outline fonts of a single face only: what a PDF embeds as a TrueType
    // font program.
    static bool usable(FcPattern* p) {
        FcChar8* format = nullptr;
        int index = 0;
        return FcPatternGetString(p, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
               qstrcmp(reinterpret_cast<const char*>(format), "TrueType") == 0 &&
               FcPatternGetInteger(p, FC_INDEX, 0, &index) == FcResultMatch && index >= 0 &&
               index < 0x10000;
    }

    Weight& sorted(bool bold) {
        Weight& w = weights_[bold ? 1 : 0];
        if (w.set) return w;
        FcInit();
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("monospace"));
        FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        w.set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
        FcPatternDestroy(pat);
        if (!w.set) w.set = FcFontSetCreate();
        for (bool any : {false, true})
            for (int i = 0; i < w.set->nfont && !w.primary; ++i) {
                FcPattern* p = w.set->fonts[i];
                int spacing = 0;
                if (!usable(p)) continue;
                if (!any && (FcPatternGetInteger(p, FC_SPACING, 0, &spacing) != FcResultMatch ||
                             spacing != FC_MONO))
                    continue;
                const Face* f = load(p);
                if (f && glyph_of(*f, U'0') != 0 && glyph_of(*f, U' ') != 0) w.primary = f;
            }
        return w;
    }

    const Face* load(FcPattern* p) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) return nullptr;
        FcPatternGetInteger(p, FC_INDEX, 0, &index);
        const QByteArray path(reinterpret_cast<const char*>(file));
        for (const auto& f : faces_)
            if (f->file == path && f->index == index) return f->face ? f.get() : nullptr;
        auto f = std::make_unique<Face>();
        f->file = path;
        f->index = index;
        if (hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.constData())) {
            hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
            hb_blob_destroy(blob);
            if (hb_face_get_glyph_count(face) > 0) {
                f->face = face;
                f->font = hb_font_create(face);
                hb_font_make_immutable(f->font);
                f->upem = hb_face_get_upem(face);
                f->name = postscript_name(face);
                int spacing = 0;
                f->fixed = FcPatternGetInteger(p, FC_SPACING, 0, &spacing) == FcResultMatch &&
                           spacing == FC_MONO;
            } else {
                hb_face_destroy(face);
            }
        }
        faces_.push_back(std::move(f));
        return faces_.back()->face ? faces_.back().get() : nullptr;
    }
};

bool is_mark(hb_unicode_general_category_t gc) {
    return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

hb_unicode_general_category_t category(char32_t cp) {
    return hb_unicode_general_category(hb_unicode_funcs_get_default(), cp);
}

// A glyph id in a string of two-byte codes, its bytes escaped as a PDF
// literal string needs; at most four bytes written, the end returned.
char* put_code(char* p, unsigned gid) {
    for (const char b : {static_cast<char>(gid >> 8), static_cast<char>(gid & 0xff)}) {
        switch (b) {
            case '(':
            case ')':
            case '\\':
                *p++ = '\\';
                *p++ = b;
                break;
            case '\r':
                *p++ = '\\';
                *p++ = 'r';
                break;
            case '\n':
                *p++ = '\\';
                *p++ = 'n';
                break;
            default:
                *p++ = b;
        }
    }
    return p;
}

void append_code(QByteArray& out, unsigned gid) {
    char buf[4];
    out.append(buf, put_code(buf, gid) - buf);
}

QByteArray hex16(const QString& text) {
    QByteArray out;
    for (const QChar c : text) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    return out;
}

// A text string of the PDF in UTF-16.
QByteArray utf16_hex(const QString& text) { return "<FEFF" + hex16(text) + '>'; }

QByteArray num(double v, int decimals = 2) { return QByteArray::number(v, 'f', decimals); }

// 'head' table bounds (xMin, yMin, xMax, yMax) in font units.
std::array<int, 4> font_bbox(hb_face_t* face) {
    std::array<int, 4> box{0, 0, 0, 0};
    hb_blob_t* head = hb_face_reference_table(face, HB_TAG('h', 'e', 'a', 'd'));
    unsigned len = 0;
    const char* data = hb_blob_get_data(head, &len);
    if (len >= 44)
        for (int i = 0; i < 4; ++i)
            box[static_cast<size_t>(i)] = qFromBigEndian<qint16>(data + 36 + 2 * i);
    hb_blob_destroy(head);
    return box;
}

}  // namespace

struct PageText::Impl {
    // A face as this document shows it: the glyphs used and their text.
    struct Shown {
        const Face* face;
        std::set<hb_codepoint_t> glyphs;
        std::map<hb_codepoint_t, QString> text;
    };
    const Face* primary[2];
    double cell = 0;  // points
    double size = 0;  // points
    int pitch = 600;  // a cell in thousandths of the size: every glyph's width
    std::vector<Shown> shown;
    std::unordered_map<const Face*, int> shown_index;
    int primary_index[2] = {-1, -1};
    // Per UTF-16 code unit of each weight: 0 not looked up yet, 1 shaped,
    // else the primary face's glyph + 2.
    std::vector<quint32> plain[2];
    hb_buffer_t* buffer = hb_buffer_create();
    int current = -1;  // font of the open text object

    ~Impl() { hb_buffer_destroy(buffer); }

    int index_of(const Face* f) {
        auto [it, added] = shown_index.emplace(f, static_cast<int>(shown.size()));
        if (added) shown.push_back({f, {}, {}});
        return it->second;
    }

    quint32 lookup(int weight, char16_t u) {
        quint32& e = plain[weight][u];
        if (e == 0) e = classify(weight, u);
        return e;
    }

    // Characters shown one glyph a cell from the fixed-pitch face; a mark,
    // a format character, a script that needs shaping or a character the
    // face lacks goes to the shaper.
    quint32 classify(int weight, char16_t u) {
        if (u < 0x20) return lookup(weight, u' ');
        if (QChar::isSurrogate(u) || is_mark(category(u)) ||
            category(u) == HB_UNICODE_GENERAL_CATEGORY_FORMAT)
            return 1;
        switch (hb_unicode_script(hb_unicode_funcs_get_default(), u)) {
            case HB_SCRIPT_COMMON:
            case HB_SCRIPT_LATIN:
            case HB_SCRIPT_GREEK:
            case HB_SCRIPT_CYRILLIC:
                break;
            default:
                return 1;
        }
        const hb_codepoint_t g = glyph_of(*primary[weight], u);
        if (g == 0) return 1;
        Shown& s = shown[static_cast<size_t>(primary_index[weight])];
        s.glyphs.insert(g);
        s.text.emplace(g, QString(QChar(u)));
        return g + 2;
    }

    void use_font(QByteArray& out, int index) {
        if (index == current) return;
        current = index;
        out += "/F" + QByteArray::number(index) + ' ' + num(size, 3) + " Tf ";
    }

    void show_plain(QByteArray& out, const char16_t* s, int from, int to, int weight, double x,
                    double y) {
        use_font(out, primary_index[weight]);
        out += "1 0 0 1 " + num(x + from * cell) + ' ' + num(y) + " Tm (";
        const qsizetype at = out.size();
        out.resize(at + 4 * (to - from));
        char* p = out.data() + at;
        for (int i = from; i < to; ++i) p = put_code(p, plain[weight][s[i]] - 2);
        out.resize(p - out.constData());
        out += ") Tj ";
    }

    // A piece of a shaped word in one face: where it sits in the word, and
    // its operators but for the position.
    struct Piece {
        int start = 0, end = 0;
        int font = 0;
        QByteArray actual, squeeze, glyphs, blank;
    };
    // The words shaped so far, of each weight.
    QHash<QString, std::vector<Piece>> runs[2];
    std::vector<Piece> shape(const QString& run, int weight);
    void show_shaped(QByteArray& out, const QString& text, int from, int to, int weight, double x,
                     double y);
};

// A word cut into pieces of one face each, shaped once for the document.
std::vector<PageText::Impl::Piece> PageText::Impl::shape(const QString& run, int weight) {
    const auto* s16 = reinterpret_cast<const uint16_t*>(run.utf16());
    const int to = static_cast<int>(run.size());
    // Each character's face: the fixed-pitch face, else the first that has
    // it; a mark or a joiner stays in its base's face, and so does a digit or
    // a stop the face has.
    std::vector<std::pair<int, const Face*>> faces;
    const Face* prev = nullptr;
    for (int k = 0; k < to;) {
        char32_t cp = s16[k];
        int len = 1;
        if (QChar::isHighSurrogate(s16[k]) && k + 1 < to && QChar::isLowSurrogate(s16[k + 1])) {
            cp = QChar::surrogateToUcs4(s16[k], s16[k + 1]);
            len = 2;
        }
        const hb_unicode_general_category_t gc = category(cp);
        const Face* f = nullptr;
        if (prev && (is_mark(gc) || gc == HB_UNICODE_GENERAL_CATEGORY_FORMAT))
            f = prev;
        else if (prev && glyph_of(*prev, cp) != 0 &&
                 hb_unicode_script(hb_unicode_funcs_get_default(), cp) == HB_SCRIPT_COMMON)
            f = prev;
        else if (glyph_of(*primary[weight], cp) != 0)
            f = primary[weight];
        else if (!(f = Library::get().fallback(weight == 1, cp)))
            f = prev ? prev : primary[weight];
        if (f != prev) faces.emplace_back(k, f);
        prev = f;
        k += len;
    }
    std::vector<Piece> pieces;
    for (size_t p = 0; p < faces.size(); ++p) {
        Piece piece;
        piece.start = faces[p].first;
        piece.end = p + 1 < faces.size() ? faces[p + 1].first : to;
        const Face& face = *faces[p].second;
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf16(buffer, s16, to, static_cast<unsigned>(piece.start),
                            piece.end - piece.start);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(face.font, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        const double k = 1000.0 / face.upem;  // font units to thousandths

        piece.font = index_of(&face);
        Shown& shown_face = shown[static_cast<size_t>(piece.font)];
        // A cluster's text goes to its first glyph, for a reader without the
        // actual text.
        std::vector<unsigned> bounds;
        for (unsigned g = 0; g < count; ++g) bounds.push_back(info[g].cluster);
        std::sort(bounds.begin(), bounds.end());
        bounds.push_back(static_cast<unsigned>(piece.end));
        std::set<unsigned> named;
        double width = 0;
        for (unsigned g = 0; g < count; ++g) {
            width += pos[g].x_advance * k;
            shown_face.glyphs.insert(info[g].codepoint);
            const unsigned c = info[g].cluster;
            if (!named.insert(c).second || info[g].codepoint == 0) continue;
            const unsigned next = *std::upper_bound(bounds.begin(), bounds.end(), c);
            shown_face.text.emplace(info[g].codepoint,
                                    run.mid(static_cast<qsizetype>(c), next - c));
        }
        const double room = (piece.end - piece.start) * pitch;
        piece.squeeze = num(width > room ? room / width : 1.0, 4);
        piece.actual = utf16_hex(run.mid(piece.start, piece.end - piece.start));

        // The glyphs where the shaper puts them: every glyph advances a cell
        // by the font's widths, and the difference is moved in the array.
        QByteArray& out = piece.glyphs;
        out = "[";
        bool open = false;
        double cur = 0, pen = 0;
        for (unsigned g = 0; g < count; ++g) {
            const double target = pen + pos[g].x_offset * k;
            const long move = std::lround(cur - target);
            if (move != 0) {
                if (open) out += ')';
                open = false;
                out += ' ' + QByteArray::number(static_cast<qlonglong>(move)) + ' ';
            }
            const bool raised = pos[g].y_offset != 0;
            if (raised) {
                if (open) out += ')';
                open = false;
                out += "] TJ " + num(pos[g].y_offset * k * size / 1000) + " Ts [";
            }
            if (!open) out += '(';
            open = true;
            append_code(out, info[g].codepoint);
            if (raised) {
                out += ")] TJ 0 Ts [";
                open = false;
            }
            cur = cur - static_cast<double>(move) + pitch;  // where the next glyph would fall
            pen += pos[g].x_advance * k;
        }
        if (open) out += ')';
        out += "] TJ ";
        if (const hb_codepoint_t blank = glyph_of(face, U' '); blank != 0) {
            shown_face.glyphs.insert(blank);
            shown_face.text.emplace(blank, QStringLiteral(" "));
            append_code(piece.blank, blank);
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// A word within the cells of its characters, each piece with its text as
// the piece's actual text.
void PageText::Impl::show_shaped(QByteArray& out, const QString& text, int from, int to, int weight,
                                 double x, double y) {
    const QString run = text.mid(from, to - from);
    auto it = runs[weight].constFind(run);
    if (it == runs[weight].cend()) it = runs[weight].insert(run, shape(run, weight));
    for (const Piece& p : *it) {
        out += "/Span << /ActualText " + p.actual + " >> BDC ";
        use_font(out, p.font);
        out += p.squeeze + " 0 0 1 " + num(x + (from + p.start) * cell) + ' ' + num(y) + " Tm " +
               p.glyphs;
        // A blank in the piece's last cell, so that the piece spans its cells
        // and a reader spreads its actual text over them, a character a cell.
        if (!p.blank.isEmpty())
            out += "1 0 0 1 " + num(x + (from + p.end - 1) * cell) + ' ' + num(y) + " Tm (" +
                   p.blank + ") Tj ";
        out += "EMC ";
    }
}

PageText::PageText(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
PageText::~PageText() = default;

std::unique_ptr<PageText> PageText::create(double cell, double line, QString* error) {
    Library& lib = Library::get();
    const Face* regular = lib.primary(false);
    if (!regular) {
        if (error) *error = QStringLiteral("No font is installed to write the PDF's text in.");
        return nullptr;
    }
    const Face* bold = lib.primary(true);
    auto d = std::make_unique<Impl>();
    d->primary[0] = regular;
    d->primary[1] = bold ? bold : regular;
    d->primary_index[0] = d->index_of(d->primary[0]);
    d->primary_index[1] = d->index_of(d->primary[1]);
    d->plain[0].assign(0x10000, 0);
    d->plain[1].assign(0x10000, 0);

    // The size that fits a character in its cell and a line in its height;
    // then the cell a whole number of thousandths of that size.
    const double advance =
        hb_font_get_glyph_h_advance(regular->font, glyph_of(*regular, U'0')) / regular->upem;
    double size = std::min(line * 0.8, advance > 0 ? cell / advance : line * 0.8);
    d->pitch = std::max(1, static_cast<int>(std::lround(1000 * cell / size)));
    d->size = 1000 * cell / d->pitch;
    d->cell = cell;

    hb_position_t cap = 0, descender = 0;
    hb_ot_metrics_get_position_with_fallback(regular->font, HB_OT_METRICS_TAG_CAP_HEIGHT, &cap);
    hb_ot_metrics_get_position_with_fallback(regular->font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER,
                                             &descender);
    const double c = cap / regular->upem * d->size,
                 dsc = std::abs(descender) / regular->upem * d->size;
    std::unique_ptr<PageText> text(new PageText(std::move(d)));
    text->baseline_ = (line - (c + dsc)) / 2 + c;
    return text;
}

void PageText::show_line(QByteArray& out, const QString& text, bool bold, double x, double y) {
    Impl& d = *d_;
    const int weight = bold ? 1 : 0;
    const auto* s = reinterpret_cast<const char16_t*>(text.utf16());
    const int n = static_cast<int>(text.size());
    bool plain = true;
    for (int i = 0; i < n && plain; ++i) plain = d.lookup(weight, s[i]) != 1;
    d.current = -1;
    out += "BT ";
    if (plain) {
        d.show_plain(out, s, 0, n, weight, x, y);
        out += "ET\n";
        return;
    }
    // What goes to the shaper: each word with a character that needs it,
    // whole, so that a mark sits on its base and the word runs on unbroken.
    std::vector<char> shaped(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) shaped[static_cast<size_t>(i)] = d.lookup(weight, s[i]) == 1;
    for (int i = 1; i < n; ++i)
        if (shaped[static_cast<size_t>(i - 1)] && s[i] != u' ') shaped[static_cast<size_t>(i)] = 1;
    for (int i = n - 2; i >= 0; --i)
        if (shaped[static_cast<size_t>(i + 1)] && s[i] != u' ') shaped[static_cast<size_t>(i)] = 1;
    for (int i = 0; i < n;) {
        const bool sh = shaped[static_cast<size_t>(i)];
        int j = i;
        while (j < n && shaped[static_cast<size_t>(j)] == sh) ++j;
        if (sh)
            d.show_shaped(out, text, i, j, weight, x, y);
        else if (std::any_of(s + i, s + j, [](char16_t c) { return c != u' '; }))
            d.show_plain(out, s, i, j, weight, x, y);
        i = j;
    }
    out += "ET\n";
}

QByteArray PageText::resources(int first_id) const {
    QByteArray out = "<< /Font <<";
    for (size_t i = 0; i < d_->shown.size(); ++i)
        out += " /F" + QByteArray::number(static_cast<qulonglong>(i)) + ' ' +
               QByteArray::number(first_id + 5 * static_cast<int>(i)) + " 0 R";
    return out + " >> >>";
}

std::vector<QByteArray> PageText::fonts(int first_id) const {
    std::vector<QByteArray> objects;
    for (size_t i = 0; i < d_->shown.size(); ++i) {
        const Impl::Shown& s = d_->shown[i];
        const Face& f = *s.face;
        const int id = first_id + 5 * static_cast<int>(i);
        auto ref = [&](int k) { return QByteArray::number(id + k) + " 0 R"; };
        // A subset tag of six capitals, one for each font of the document.
        QByteArray tag = "QB";
        for (size_t n = i, k = 0; k < 4; ++k, n /= 26) tag += static_cast<char>('A' + n % 26);
        const QByteArray name = '/' + tag + '+' + f.name;

        // The glyphs shown, at their own ids, without layout tables or hints.
        hb_subset_input_t* input = hb_subset_input_create_or_fail();
        hb_set_t* glyphs = hb_subset_input_glyph_set(input);
        hb_set_add(glyphs, 0);
        for (hb_codepoint_t g : s.glyphs) hb_set_add(glyphs, g);
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
        hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
        for (hb_tag_t t :
             {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F')})
            hb_set_add(drop, t);
        hb_face_t* subset = hb_subset_or_fail(f.face, input);
        hb_subset_input_destroy(input);
        hb_blob_t* blob = hb_face_reference_blob(subset ? subset : f.face);
        unsigned len = 0;
        const char* data = hb_blob_get_data(blob, &len);
        const QByteArray program(data, static_cast<qsizetype>(len));
        hb_blob_destroy(blob);
        if (subset) hb_face_destroy(subset);

        const double k = 1000.0 / f.upem;
        const auto box = font_bbox(f.face);
        hb_position_t ascender = 0, descender = 0, cap = 0;
        hb_ot_metrics_get_position_with_fallback(f.font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER,
                                                 &ascender);
        hb_ot_metrics_get_position_with_fallback(f.font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER,
                                                 &descender);
        hb_ot_metrics_get_position_with_fallback(f.font, HB_OT_METRICS_TAG_CAP_HEIGHT, &cap);
        auto th = [&](double v) { return QByteArray::number(std::lround(v * k)); };

        objects.push_back("<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                          " /Encoding /Identity-H /DescendantFonts [" + ref(1) + "] /ToUnicode " +
                          ref(4) + " >>");
        objects.push_back("<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                          " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement "
                          "0 >> /FontDescriptor " +
                          ref(2) + " /DW " + QByteArray::number(d_->pitch) +
                          " /CIDToGIDMap /Identity >>");
        objects.push_back("<< /Type /FontDescriptor /FontName " + name + " /Flags " +
                          QByteArray(f.fixed ? "5" : "4") + " /FontBBox [" + th(box[0]) + ' ' +
                          th(box[1]) + ' ' + th(box[2]) + ' ' + th(box[3]) +
                          "] /ItalicAngle 0 /Ascent " + th(ascender) + " /Descent " +
                          th(descender) + " /CapHeight " + th(cap) + " /StemV 80 /FontFile2 " +
                          ref(3) + " >>");
        const QByteArray packed = qCompress(program).mid(4);
        objects.push_back("<< /Length " + QByteArray::number(packed.size()) + " /Length1 " +
                          QByteArray::number(program.size()) +
                          " /Filter /FlateDecode >>\nstream\n" + packed + "\nendstream");

        QByteArray cmap =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        std::vector<std::pair<hb_codepoint_t, QString>> pairs(s.text.begin(), s.text.end());
        for (size_t from = 0; from < pairs.size(); from += 100) {
            const size_t to = std::min(pairs.size(), from + 100);
            cmap += QByteArray::number(static_cast<qulonglong>(to - from)) + " beginbfchar\n";
            for (size_t p = from; p < to; ++p)
                cmap += '<' + QByteArray::number(pairs[p].first, 16).rightJustified(4, '0') +
                        "> <" + hex16(pairs[p].second) + ">\n";
            cmap += "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        objects.push_back("<< /Length " + QByteArray::number(cmap.size()) + " >>\nstream\n" + cmap +
                          "\nendstream");
    }
    return objects;
}

}  // namespace qb::report::pdf
