#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// Headless text layout: every glyph has the same advance and every line the same height, both fixed by
// the font size, so layout results are exact and the same on every machine.
//
// Rules:
// - A code point advances 0.5 x font size (CharacterAdvance); a line is 1.25 x font size high
//   (LineHeight). A tab counts as one code point; a carriage return takes no room.
// - With rich text on, these tags take no room: align, alpha, b, br, color, cspace, font, i, indent,
//   line-height, link, lowercase, mark, mspace, nobr, s, size, smallcaps, sprite, style, sub, sup, u,
//   uppercase, voffset, width, and colour shorthands such as <#FF8800>; closing forms (</i>) alike. Tag
//   names are matched without regard to case. Tags do not change the metrics (<size> included).
//   <sprite=N> (or <sprite name="N">, <sprite index=N>) takes one advance; <br> breaks the line. Any other
//   text between < and > is ordinary text. With rich text off every character is text.
// - Lines break at every line feed and <br>; a text that is not empty has at least one line, and a
//   line feed at the end starts one more (empty) line. The empty text has no lines.
// - With wrapping on and a wrap width above 0, a line breaks before a word (a run of non-spaces) that
//   would end beyond the wrap width; the spaces at a break stay on the line that ends. A word wider
//   than the wrap width on its own breaks between code points, keeping at least one per line.
// - Spaces at the end of a line take no room. Width is the widest line's; height is lines x line height.
struct TextLayoutSettings {
    float FontSize = 36.0f;
    bool RichText = true;
    bool WordWrapping = true;
    // 0 or less: no wrapping.
    float WrapWidth = 0.0f;
};

struct TextLayout {
    // The text of each line without tags and without its spaces at the end; sprites as "[sprite N]".
    std::vector<std::string> Lines;
    std::vector<float> LineHeights;
    float Width = 0;
    float Height = 0;

    int LineCount() const { return static_cast<int>(Lines.size()); }
};

float CharacterAdvance(float fontSize);
float LineHeight(float fontSize);

TextLayout LayOutText(std::string_view text, const TextLayoutSettings& settings);

// The layout of a text that changes, kept from one call to the next: the same text and settings give the
// kept layout; a text that adds to the end of the last one (typing) lays out again only from the start of
// the last line (everything, while the last text has a '<' that a later '>' could make a tag); anything
// else lays out the whole text.
class TextLayoutCache {
public:
    const TextLayout& Get(std::string_view text, const TextLayoutSettings& settings);

private:
    bool _valid = false;
    std::string _text;
    bool _openTag = false; // _text has a '<' after its last '>'
    TextLayoutSettings _settings;
    TextLayout _layout;
    std::vector<std::size_t> _lineStarts; // the byte each line starts at
    std::vector<float> _lineWidths;
};

// The text as a reader sees it: tags removed (with rich text on), sprites as "[sprite N]", line breaks
// kept (<br> as a line feed), carriage returns dropped.
std::string PlainText(std::string_view text, bool richText = true);

} // namespace engine::ui
