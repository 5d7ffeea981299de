// A line or box of text drawn with a font.
//
// The text is laid out with the font's metrics (engine/font.h): explicit line
// breaks, and word wrapping when a box width is given. The content size is the
// box when given (width or height 0: fitted to the text on that axis),
// otherwise the text's extent. Glyphs come from the font's shared atlas
// (engine/glyph_atlas.h), one quad each, so the labels of one font draw in one
// batch; colour, opacity and blend tint them as they tint sprites. Labels
// default to anchor (0.5, 0.5).
// A font that cannot be loaded falls back as engine/font.h describes; with no
// face at all the label has size 0. Game thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"

namespace engine {

class Font;
class GlyphAtlas;
class Renderer;

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

class Label : public Sprite {
public:
    // fontSize in design points.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                         TextAlignment alignment, VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top);
    Label();
    ~Label() override;

    const char* className() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    void setFontName(const std::string& name);
    const std::string& fontName() const { return fontName_; }
    void setFontSize(float size);
    float fontSize() const { return fontSize_; }
    void setDimensions(Size dimensions);
    Size dimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment horizontalAlignment() const { return alignment_; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment verticalAlignment() const { return verticalAlignment_; }

    // One laid-out line: its text, width and where it sits in the content
    // (x of its left edge, y of its baseline measured down from the top).
    struct Line {
        std::u32string text;
        float width = 0;
        float x = 0;
        float baseline = 0;
    };
    const std::vector<Line>& lines() const { return lines_; }

    // One glyph to draw: its code point and where its bitmap's bottom-left
    // corner sits in the label (node space, whole points).
    struct PlacedGlyph {
        char32_t codepoint = 0;
        Vec2 origin;
    };
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }

    void draw(Renderer& renderer, const Mat4& modelView) override;

private:
    void relayout();
    void breakIntoLines(const std::u32string& text, float maxWidth);
    float measure(const std::u32string& text) const;

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Center;
    VerticalTextAlignment verticalAlignment_ = VerticalTextAlignment::Top;
    std::shared_ptr<Font> font_;
    std::shared_ptr<GlyphAtlas> atlas_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
};

}  // namespace engine
