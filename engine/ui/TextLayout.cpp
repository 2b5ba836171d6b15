/*
 * Turns text into glyphs, then packs the glyphs into lines. ToGlyphs resolves tags, sprites and
 * breaks; LayOutFrom wraps words and appends to whatever lines the layout already holds, recording
 * each line's starting byte and width. The cache relies on those records to drop the last line and
 * lay out again from its start when text is appended. PlainText uses the same glyphs without the
 * wrapping, so both agree on what counts as a tag.
 */
#include "engine/ui/TextLayout.h"

#include "engine/text/AsciiCase.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <array>

namespace engine::ui {

namespace {

// Names must be lower case, since ReadTag lowers the name before the lookup. Keep the array size
// equal to the number of entries: a spare slot would be an empty name and would match "<=x>".
constexpr std::array<std::string_view, 26> KnownTags = {
    "align",       "alpha", "b",         "br",   "color",  "cspace",    "font",    "i",     "indent",
    "line-height", "link",  "lowercase", "mark", "mspace", "nobr",      "s",       "size",  "smallcaps",
    "sprite",      "style", "sub",       "sup",  "u",      "uppercase", "voffset", "width",
};

// Decides wrapping: a run of Text is a word, a Space lets the next word move to a new line, and a
// Break ends the line. Sprites are Text, so they join the word they touch.
enum class GlyphKind { Text, Space, Break };

// One glyph: where its bytes lie in the text (a tag's bytes for a sprite or <br>), its room, and for a
// sprite its label's index in the layout run's sprite labels.
struct Glyph {
    GlyphKind Kind = GlyphKind::Text;
    std::size_t Offset = 0;
    std::size_t Length = 0;
    float Width = 0;
    int Sprite = -1;
};

std::string Unquote(std::string_view value) {
    // The length check keeps a lone quote, which is both first and last character, from being
    // stripped as a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// The sprite's label from the inside of a sprite tag: "sprite=0", "sprite name=\"coin\"", "sprite index=2".
std::string SpriteLabel(std::string_view inner) {
    // Needs a body that starts with the tag name in any case, which ReadTag has checked.
    inner.remove_prefix(6); // "sprite"
    if (!inner.empty() && inner.front() == '=') {
        const std::size_t end = inner.find(' ');
        return Unquote(inner.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1));
    }
    for (std::string_view key : {"name=", "index="}) {
        // The key is sought in a lower-case copy but the value is cut from the original, so
        // name="Coin" keeps its capital.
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
    // A '<' inside means the first one was ordinary text: in "<3 <b>" the opening '<' is rejected
    // here, and <b> is recognised when the scan reaches it.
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
    // Closing forms stay Plain, so </br> breaks no line and </sprite> adds no label.
    if (!closing && name == "br") {
        tag.Kind = TagKind::Break;
    } else if (!closing && name == "sprite") {
        tag.Kind = TagKind::Sprite;
        tag.SpriteLabel = SpriteLabel(body);
    }
    return tag;
}

// The glyphs of text[from...].
void ToGlyphs(std::string_view text, std::size_t from, bool richText, float advance,
              std::vector<Glyph>& glyphs, std::vector<std::string>& sprites) {
    std::size_t offset = from;
    while (offset < text.size()) {
        if (richText && text[offset] == '<') {
            Tag tag = ReadTag(text, offset);
            if (tag.Kind != TagKind::None) {
                if (tag.Kind == TagKind::Break) {
                    glyphs.push_back({GlyphKind::Break, offset, tag.Length, 0, -1});
                } else if (tag.Kind == TagKind::Sprite) {
                    sprites.push_back("[sprite " + tag.SpriteLabel + "]");
                    glyphs.push_back(
                        {GlyphKind::Text, offset, tag.Length, advance, static_cast<int>(sprites.size()) - 1});
                }
                // A plain tag leaves no glyph behind, so "he<b>llo</b>" remains one five-glyph
                // word.
                offset += tag.Length;
                continue;
            }
        }
        const unsigned char byte = static_cast<unsigned char>(text[offset]);
        // Multi-byte sequences start at 0x80 or above, so the switch can't mistake them for ASCII.
        // The loop moves on only if the decoded length is at least 1.
        const std::size_t length = byte < 0x80 ? 1 : DecodeUtf8At(text, offset).Length;
        switch (byte) {
        case '\n':
            glyphs.push_back({GlyphKind::Break, offset, length, 0, -1});
            break;
        // Skipped without a glyph, so "\r\n" yields a single break.
        case '\r':
            break;
        case ' ':
            glyphs.push_back({GlyphKind::Space, offset, length, advance, -1});
            break;
        default:
            glyphs.push_back({GlyphKind::Text, offset, length, advance, -1});
            break;
        }
        offset += length;
    }
}

// The text a glyph shows on its line.
std::string_view GlyphText(std::string_view text, const Glyph& glyph,
                           const std::vector<std::string>& sprites) {
    // The result points into `sprites` or `text` and must not outlive them.
    if (glyph.Sprite >= 0) {
        return sprites[static_cast<std::size_t>(glyph.Sprite)];
    }
    if (glyph.Kind == GlyphKind::Break) {
        return "\n";
    }
    return text.substr(glyph.Offset, glyph.Length);
}

// Lays out text[from...] after the lines already in `layout`, each new line's first byte appended to
// `lineStarts` and its width to `lineWidths`.
void LayOutFrom(std::string_view text, std::size_t from, const TextLayoutSettings& settings,
                TextLayout& layout, std::vector<std::size_t>& lineStarts, std::vector<float>& lineWidths) {
    std::vector<Glyph> glyphs;
    std::vector<std::string> sprites;
    // A glyph covers at least one byte, so this is enough room for all of them. `from` must not
    // exceed the text's size.
    glyphs.reserve(text.size() - from);
    ToGlyphs(text, from, settings.RichText, CharacterAdvance(settings.FontSize), glyphs, sprites);
    const bool wrap = settings.WordWrapping && settings.WrapWidth > 0;
    // A little slack keeps rounding from breaking a line that fits exactly: ten glyphs of 18
    // against a wrap width of 180 are compared with about 180.002.
    const float limit = settings.WrapWidth * (1.0f + 1e-5f) + 1e-4f;
    const float lineHeight = LineHeight(settings.FontSize);

    // The line so far, with spaces, and its extent up to the last Text glyph. At an advance of 18,
    // "ab" plus two spaces has width 72 but trimmed width 36 and trimmed length 2.
    std::string lineText;
    std::size_t trimmedLength = 0;
    float width = 0;
    float trimmedWidth = 0;
    bool hasText = false;
    const auto add = [&](const Glyph& glyph) {
        lineText += GlyphText(text, glyph, sprites);
        width += glyph.Width;
        if (glyph.Kind == GlyphKind::Text) {
            hasText = true;
            trimmedLength = lineText.size();
            trimmedWidth = width;
        }
    };
    // Ends the line; the next one starts at byte `next`.
    const auto end = [&](std::size_t next) {
        layout.Lines.emplace_back(lineText, 0, trimmedLength);
        layout.LineHeights.push_back(lineHeight);
        lineWidths.push_back(trimmedWidth);
        layout.Width = std::max(layout.Width, trimmedWidth);
        lineStarts.push_back(next);
        lineText.clear();
        trimmedLength = 0;
        width = 0;
        trimmedWidth = 0;
        hasText = false;
    };

    // Each line gets one start, so `lineStarts` and the layout's lines end up equally long; the
    // cache depends on that.
    lineStarts.push_back(from);
    std::size_t i = 0;
    while (i < glyphs.size()) {
        const Glyph& glyph = glyphs[i];
        if (glyph.Kind == GlyphKind::Break) {
            end(glyph.Offset + glyph.Length);
            ++i;
            continue;
        }
        if (glyph.Kind == GlyphKind::Space) {
            add(glyph);
            ++i;
            continue;
        }
        std::size_t wordEnd = i;
        float wordWidth = 0;
        while (wordEnd < glyphs.size() && glyphs[wordEnd].Kind == GlyphKind::Text) {
            wordWidth += glyphs[wordEnd].Width;
            ++wordEnd;
        }
        // Moves the whole word down. At advance 18 and wrap width 100, "abc def" stands at 72
        // before "def", and 72 + 54 is too wide. Without `hasText`, leading spaces alone would not
        // justify a break here.
        if (wrap && hasText && width + wordWidth > limit) {
            end(glyph.Offset);
        }
        for (; i < wordEnd; ++i) {
            // Splits a word too wide for a line: at advance 18 and wrap width 50, "abcdef" becomes
            // "ab", "cd", "ef". Requiring a width above 0 prevents endless empty lines when even
            // one glyph is too wide.
            if (wrap && width > 0 && width + glyphs[i].Width > limit) {
                end(glyphs[i].Offset);
            }
            add(glyphs[i]);
        }
    }
    // The last line: its start was pushed by the line before it (or above); no further start.
    layout.Lines.emplace_back(lineText, 0, trimmedLength);
    layout.LineHeights.push_back(lineHeight);
    lineWidths.push_back(trimmedWidth);
    layout.Width = std::max(layout.Width, trimmedWidth);
    // Counts the lines kept from an earlier run as well as the new ones.
    layout.Height = static_cast<float>(layout.Lines.size()) * lineHeight;
}

// Whether text[from...] leaves a '<' after its last '>' (text appended later could close it into a tag),
// given whether text[...from] did.
bool LeavesOpenTag(std::string_view text, std::size_t from, bool open) {
    // Starting from the earlier state means only the added bytes need scanning.
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '>') {
            open = false;
        } else if (text[i] == '<') {
            open = true;
        }
    }
    return open;
}

} // namespace

float CharacterAdvance(float fontSize) {
    return 0.5f * fontSize;
}

float LineHeight(float fontSize) {
    return 1.25f * fontSize;
}

TextLayout LayOutText(std::string_view text, const TextLayoutSettings& settings) {
    TextLayout layout;
    // LayOutFrom adds a line even for no glyphs, so empty text has to be kept away from it.
    if (!text.empty()) {
        std::vector<std::size_t> lineStarts;
        std::vector<float> lineWidths;
        LayOutFrom(text, 0, settings, layout, lineStarts, lineWidths);
    }
    return layout;
}

const TextLayout& TextLayoutCache::Get(std::string_view text, const TextLayoutSettings& settings) {
    const bool sameSettings =
        _valid && settings.FontSize == _settings.FontSize && settings.RichText == _settings.RichText &&
        settings.WordWrapping == _settings.WordWrapping && settings.WrapWidth == _settings.WrapWidth;
    if (sameSettings && text == _text) {
        return _layout;
    }
    // An empty text has no last line to resume from. With an open '<', an added '>' could turn
    // text on earlier lines into a tag, so that case is laid out in full.
    const bool appended = sameSettings && !_text.empty() && text.size() > _text.size() &&
                          text.starts_with(_text) && !(settings.RichText && _openTag);
    if (appended) {
        // Appending can only change the last line: the lines before it ended where a word did not fit,
        // and a longer last word fits no better. So the last line is laid out again, with what follows.
        const std::size_t from = _lineStarts[_layout.Lines.size() - 1];
        _layout.Lines.pop_back();
        _layout.LineHeights.pop_back();
        _lineWidths.pop_back();
        // Drops the last line's start too, because LayOutFrom pushes `from` again.
        _lineStarts.resize(_layout.Lines.size());
        // The width can shrink. At advance 18 and wrap width 108, "aa bbb" fills one line of 108;
        // adding "b" gives "aa" and "bbbb", 72 wide.
        _layout.Width = 0;
        for (const float width : _lineWidths) {
            _layout.Width = std::max(_layout.Width, width);
        }
        const std::size_t oldSize = _text.size();
        _text.append(text.substr(oldSize));
        _openTag = LeavesOpenTag(_text, oldSize, _openTag);
        LayOutFrom(_text, from, settings, _layout, _lineStarts, _lineWidths);
        return _layout;
    }
    _text.assign(text);
    _openTag = LeavesOpenTag(_text, 0, false);
    _settings = settings;
    _valid = true;
    // LayOutFrom only appends, so the old lines, starts and widths have to go first.
    _layout = TextLayout();
    _lineStarts.clear();
    _lineWidths.clear();
    if (!_text.empty()) {
        LayOutFrom(_text, 0, settings, _layout, _lineStarts, _lineWidths);
    }
    return _layout;
}

std::string PlainText(std::string_view text, bool richText) {
    std::vector<Glyph> glyphs;
    std::vector<std::string> sprites;
    // The advance is 0 because widths aren't used. Unlike laid-out lines, the result keeps spaces
    // at line ends.
    ToGlyphs(text, 0, richText, 0, glyphs, sprites);
    std::string result;
    result.reserve(text.size());
    for (const Glyph& glyph : glyphs) {
        result += GlyphText(text, glyph, sprites);
    }
    return result;
}

} // namespace engine::ui
