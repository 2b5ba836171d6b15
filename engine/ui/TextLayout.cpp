#include "engine/ui/TextLayout.h"

#include "engine/text/AsciiCase.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <array>

namespace engine::ui {

namespace {

constexpr std::array<std::string_view, 26> KnownTags = {
    "align",       "alpha", "b",         "br",   "color",  "cspace",    "font",    "i",     "indent",
    "line-height", "link",  "lowercase", "mark", "mspace", "nobr",      "s",       "size",  "smallcaps",
    "sprite",      "style", "sub",       "sup",  "u",      "uppercase", "voffset", "width",
};

enum class GlyphKind { Text, Space, Break };

struct Glyph {
    GlyphKind Kind = GlyphKind::Text;
    std::string Text;
    float Width = 0;
};

std::string Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// The sprite's label from the inside of a sprite tag: "sprite=0", "sprite name=\"coin\"", "sprite index=2".
std::string SpriteLabel(std::string_view inner) {
    inner.remove_prefix(6); // "sprite"
    if (!inner.empty() && inner.front() == '=') {
        const std::size_t end = inner.find(' ');
        return Unquote(inner.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1));
    }
    for (std::string_view key : {"name=", "index="}) {
        const std::size_t at = ToLowerAscii(inner).find(key);
        if (at != std::string::npos) {
            std::string_view value = inner.substr(at + key.size());
            const std::size_t end = value.find(' ');
            return Unquote(value.substr(0, end));
        }
    }
    return "";
}

enum class TagKind { None, Plain, Sprite, Break };

struct Tag {
    TagKind Kind = TagKind::None;
    std::size_t Length = 0; // bytes, both brackets included
    std::string SpriteLabel;
};

Tag ReadTag(std::string_view text, std::size_t offset) {
    const std::size_t close = text.find('>', offset + 1);
    if (close == std::string_view::npos) {
        return {};
    }
    std::string_view inner = text.substr(offset + 1, close - offset - 1);
    if (inner.empty() || inner.find('<') != std::string_view::npos) {
        return {};
    }
    const bool closing = inner.front() == '/';
    std::string_view body = closing ? inner.substr(1) : inner;
    if (!body.empty() && body.front() == '#') {
        return {TagKind::Plain, close - offset + 1, {}};
    }
    const std::size_t nameEnd = body.find_first_of("= ");
    const std::string name = ToLowerAscii(body.substr(0, nameEnd));
    if (std::find(KnownTags.begin(), KnownTags.end(), name) == KnownTags.end()) {
        return {};
    }
    Tag tag{TagKind::Plain, close - offset + 1, {}};
    if (!closing && name == "br") {
        tag.Kind = TagKind::Break;
    } else if (!closing && name == "sprite") {
        tag.Kind = TagKind::Sprite;
        tag.SpriteLabel = SpriteLabel(body);
    }
    return tag;
}

std::vector<Glyph> ToGlyphs(std::string_view text, bool richText, float advance) {
    std::vector<Glyph> glyphs;
    std::size_t offset = 0;
    while (offset < text.size()) {
        if (richText && text[offset] == '<') {
            Tag tag = ReadTag(text, offset);
            if (tag.Kind != TagKind::None) {
                if (tag.Kind == TagKind::Break) {
                    glyphs.push_back({GlyphKind::Break, "\n", 0});
                } else if (tag.Kind == TagKind::Sprite) {
                    glyphs.push_back({GlyphKind::Text, "[sprite " + tag.SpriteLabel + "]", advance});
                }
                offset += tag.Length;
                continue;
            }
        }
        const Utf8CodePoint point = DecodeUtf8At(text, offset);
        offset += point.Length;
        std::string bytes(text.substr(point.Offset, point.Length));
        switch (point.Value) {
        case U'\n':
            glyphs.push_back({GlyphKind::Break, "\n", 0});
            break;
        case U'\r':
            break;
        case U' ':
            glyphs.push_back({GlyphKind::Space, std::move(bytes), advance});
            break;
        default:
            glyphs.push_back({GlyphKind::Text, std::move(bytes), advance});
            break;
        }
    }
    return glyphs;
}

class LineBuilder {
public:
    LineBuilder(TextLayout& layout, float lineHeight) : _layout(layout), _lineHeight(lineHeight) {}

    void Add(const Glyph& glyph) {
        _text += glyph.Text;
        _width += glyph.Width;
        if (glyph.Kind == GlyphKind::Text) {
            _hasText = true;
            _trimmedText = _text;
            _trimmedWidth = _width;
        }
    }
    float Width() const { return _width; }
    bool HasText() const { return _hasText; }
    void End() {
        _layout.Lines.push_back(_trimmedText);
        _layout.LineHeights.push_back(_lineHeight);
        _layout.Width = std::max(_layout.Width, _trimmedWidth);
        _text.clear();
        _trimmedText.clear();
        _width = 0;
        _trimmedWidth = 0;
        _hasText = false;
    }

private:
    TextLayout& _layout;
    float _lineHeight;
    std::string _text;
    std::string _trimmedText;
    float _width = 0;
    float _trimmedWidth = 0;
    bool _hasText = false;
};

} // namespace

float CharacterAdvance(float fontSize) {
    return 0.5f * fontSize;
}

float LineHeight(float fontSize) {
    return 1.25f * fontSize;
}

TextLayout LayOutText(std::string_view text, const TextLayoutSettings& settings) {
    TextLayout layout;
    if (text.empty()) {
        return layout;
    }
    const std::vector<Glyph> glyphs = ToGlyphs(text, settings.RichText, CharacterAdvance(settings.FontSize));
    const bool wrap = settings.WordWrapping && settings.WrapWidth > 0;
    const float limit = settings.WrapWidth * (1.0f + 1e-5f) + 1e-4f;
    LineBuilder line(layout, LineHeight(settings.FontSize));

    std::size_t i = 0;
    while (i < glyphs.size()) {
        const Glyph& glyph = glyphs[i];
        if (glyph.Kind == GlyphKind::Break) {
            line.End();
            ++i;
            continue;
        }
        if (glyph.Kind == GlyphKind::Space) {
            line.Add(glyph);
            ++i;
            continue;
        }
        std::size_t end = i;
        float wordWidth = 0;
        while (end < glyphs.size() && glyphs[end].Kind == GlyphKind::Text) {
            wordWidth += glyphs[end].Width;
            ++end;
        }
        if (wrap && line.HasText() && line.Width() + wordWidth > limit) {
            line.End();
        }
        for (; i < end; ++i) {
            if (wrap && line.Width() > 0 && line.Width() + glyphs[i].Width > limit) {
                line.End();
            }
            line.Add(glyphs[i]);
        }
    }
    line.End();
    layout.Height = static_cast<float>(layout.Lines.size()) * LineHeight(settings.FontSize);
    return layout;
}

std::string PlainText(std::string_view text, bool richText) {
    std::string result;
    for (const Glyph& glyph : ToGlyphs(text, richText, 0)) {
        result += glyph.Text;
    }
    return result;
}

} // namespace engine::ui
