// Text layout with font metrics; glyphs drawn from the font's atlas.
#include "engine/label.h"

#include <algorithm>
#include <cmath>

#include "engine/font.h"
#include "engine/glyph_atlas.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {
namespace {

// UTF-8 to code points; a malformed sequence becomes U+FFFD.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        char32_t cp = c;
        if (c >= 0x80) {
            // The lead byte gives the number of continuation bytes and the top bits. For C3 A9 the
            // lead leaves 3, and (3 << 6) | 0x29 gives U+00E9.
            if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
            else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
            else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
            else extra = 99;  // a stray continuation or invalid byte
        }
        // Rejects the invalid marker and any sequence that would run past the end of the string.
        bool ok = extra == 0 || (extra < 4 && i + extra < s.size());
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so decoding resumes at the next possible start: E2
            // followed by "A" gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlignment::Center, VerticalTextAlignment::Top);
}

// The fields are set directly so that the layout runs once, at the end. A width or height of zero
// or less is taken from the text instead, and such a width also turns wrapping off.
Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                     TextAlignment alignment, VerticalTextAlignment verticalAlignment) {
    auto* label = makeAutoreleased<Label>();
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->alignment_ = alignment;
    label->verticalAlignment_ = verticalAlignment;
    label->relayout();
    return label;
}

Label::Label() = default;
Label::~Label() = default;

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontName(const std::string& name) {
    fontName_ = name;
    // relayout() loads a font only when none is held, and the atlas belongs to the old font, so
    // both must be dropped first.
    font_.reset();
    atlas_.reset();
    relayout();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    // Fonts are cached per name and size, so a new size needs another font and with it another
    // atlas.
    font_.reset();
    atlas_.reset();
    relayout();
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    relayout();
}

void Label::setVerticalAlignment(VerticalTextAlignment alignment) {
    verticalAlignment_ = alignment;
    relayout();
}

// Adds advances and the kerning between neighbours, just as the pen moves in relayout(), so
// measured widths match the drawn text. Advances of 6 and 5 with a kerning of -1 give 10.
float Label::measure(const std::u32string& text) const {
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        width += font_->metrics(text[i]).advance;
        if (i + 1 < text.size()) width += font_->kerning(text[i], text[i + 1]);
    }
    return width;
}

// Splits at newlines, then wraps each paragraph to the width. Positions are left at zero for
// relayout() to fill in. Carriage returns are dropped, so a CR LF pair makes one break, and a text
// ending in a newline gets an empty last line.
void Label::breakIntoLines(const std::u32string& text, float maxWidth) {
    std::u32string paragraph;
    auto flushParagraph = [&]() {
        if (maxWidth <= 0) {
            lines_.push_back(Line{paragraph, measure(paragraph), 0, 0});
            return;
        }
        // Greedy word wrap; a word wider than the box is broken between characters.
        std::u32string line;
        std::size_t i = 0;
        // The bound includes the end position, so an empty paragraph still runs once and a
        // trailing space yields a final empty word, which keeps that space on the line.
        while (i <= paragraph.size()) {
            std::size_t end = paragraph.find(U' ', i);
            if (end == std::u32string::npos) end = paragraph.size();
            std::u32string word = paragraph.substr(i, end - i);
            std::u32string candidate = line.empty() ? word : line + U' ' + word;
            if (measure(candidate) <= maxWidth || (line.empty() && word.empty())) {
                line = candidate;
            } else {
                if (!line.empty()) {
                    lines_.push_back(Line{line, measure(line), 0, 0});
                    line.clear();
                }
                while (!word.empty() && measure(word) > maxWidth) {
                    // At least one character is taken each time, even if it is wider than the box,
                    // or the loop would not end. With a box of 25 and five characters of 10 each,
                    // the pieces are two, two and one.
                    std::size_t n = 1;
                    while (n < word.size() && measure(word.substr(0, n + 1)) <= maxWidth) ++n;
                    lines_.push_back(Line{word.substr(0, n), measure(word.substr(0, n)), 0, 0});
                    word.erase(0, n);
                }
                // The remainder starts a new line that the following words may still join.
                line = word;
            }
            i = end + 1;
        }
        // Pushed even when empty, so blank lines keep their height.
        lines_.push_back(Line{line, measure(line), 0, 0});
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            flushParagraph();
            paragraph.clear();
        } else if (c != U'\r') {
            paragraph.push_back(c);
        }
    }
    flushParagraph();
}

void Label::relayout() {
    lines_.clear();
    glyphs_.clear();
    if (!font_) font_ = Font::get(fontName_, fontSize_);
    const float lineHeight = font_->lineHeight();
    // A line height of zero comes from a font without a face; the label then keeps the requested
    // box but places no glyphs.
    if (text_.empty() || lineHeight <= 0) {
        setContentSize(text_.empty() ? Size() : dimensions_);
        return;
    }
    breakIntoLines(decodeUtf8(text_), dimensions_.width);

    float textWidth = 0;
    for (const Line& l : lines_) textWidth = std::max(textWidth, l.width);
    const float textHeight = lineHeight * static_cast<float>(lines_.size());
    // A requested size wins even when the text is larger; otherwise the size is rounded up to
    // whole points.
    const float width = dimensions_.width > 0 ? dimensions_.width : std::ceil(textWidth);
    const float height = dimensions_.height > 0 ? dimensions_.height : std::ceil(textHeight);

    // Measured downwards from the top of the box, and negative when the text is too tall: a 30
    // point text in a 20 point box starts at -10 when aligned to the bottom and at -5 when
    // centred.
    float top = 0;
    if (verticalAlignment_ == VerticalTextAlignment::Center) top = (height - textHeight) / 2;
    else if (verticalAlignment_ == VerticalTextAlignment::Bottom) top = height - textHeight;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& l = lines_[i];
        l.x = alignment_ == TextAlignment::Left ? 0 : alignment_ == TextAlignment::Center ? (width - l.width) / 2
                                                                                          : width - l.width;
        // Also measured downwards: with a line height of 20, an ascender of 15 and no offset, the
        // second baseline is at 35.
        l.baseline = top + lineHeight * static_cast<float>(i) + font_->ascender();
    }
    setContentSize(Size(width, height));

    // Glyph bitmaps on whole points, so the text stays as crisp as the font draws it.
    for (const Line& l : lines_) {
        float pen = l.x;
        for (std::size_t i = 0; i < l.text.size(); ++i) {
            const char32_t c = l.text[i];
            const GlyphMetrics m = font_->metrics(c);
            if (m.width > 0 && m.height > 0) {
                // Only the bitmap's position is rounded. The pen keeps its fractions, so rounding
                // errors do not add up along the line.
                const float left = std::round(pen + m.bearingX);
                const float topRow = std::round(l.baseline - m.bearingY);
                // Turns the downward row into the bottom-left corner with y pointing up. In a box
                // 40 high, a top row of 25 and a glyph height of 12 give y = 3.
                glyphs_.push_back(PlacedGlyph{c, Vec2(left, height - topRow - static_cast<float>(m.height))});
            }
            pen += m.advance;
            if (i + 1 < l.text.size()) pen += font_->kerning(c, l.text[i + 1]);
        }
    }
}

void Label::draw(Renderer& renderer, const Mat4& modelView) {
    if (glyphs_.empty()) return;
    // Fetched at the first draw after a font change. The font is present here, since glyphs are
    // placed only after relayout() has loaded it.
    if (!atlas_) atlas_ = GlyphAtlas::forFont(font_);
    const Color4B tint = premultipliedColor(color_, opacity_);
    constexpr float page = static_cast<float>(GlyphAtlas::kPageSize);
    for (const PlacedGlyph& placed : glyphs_) {
        const GlyphAtlas::Glyph* g = atlas_->glyph(placed.codepoint);
        if (!g) continue;
        const TextureHandle handle = g->page->handle();
        // A zero handle means that the page has no texture on the current device.
        if (handle == 0) continue;
        const float x0 = placed.origin.x, y0 = placed.origin.y;
        const float x1 = x0 + g->pixels.size.width, y1 = y0 + g->pixels.size.height;
        const float u0 = g->pixels.minX() / page, u1 = g->pixels.maxX() / page;
        // Row 0 of a page is its top while y points up in the label, so the lower corners take the
        // larger v.
        const float vTop = g->pixels.minY() / page, vBottom = g->pixels.maxY() / page;
        const Vertex corners[4] = {Vertex{x0, y0, 0, u0, vBottom, tint}, Vertex{x1, y0, 0, u1, vBottom, tint},
                                   Vertex{x0, y1, 0, u0, vTop, tint}, Vertex{x1, y1, 0, u1, vTop, tint}};
        renderer.drawQuad(modelView, handle, blend_, corners);
    }
}

}  // namespace engine
