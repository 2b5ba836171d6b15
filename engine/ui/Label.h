#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <string>

namespace engine::ui {

// A text on a canvas. The text is kept verbatim, rich-text tags included (<i>, <alpha=#XX>,
// <color=...>, <sprite=0>); the colour is the Graphic colour.
//
// Layout follows the headless rules of TextLayout.h: with word wrapping on the text wraps at the width
// of its own rectangle. GetTextLayout reports the lines at the current width; as a layout element the
// label prefers the unwrapped width and the wrapped height (min and flexible unset). Changing the text,
// font size, rich text or wrapping marks the layout for rebuilding. Layouts are kept: one is made again
// only when the text, the font size, rich text, wrapping or the width has changed, and a text typed at
// the end lays out only its last line again (see TextLayoutCache).
class Label : public Graphic, public ILayoutElement {
public:
    enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    float GetFontSize() const { return _fontSize; }
    // Values at or below 0 count as 1.
    void SetFontSize(float size);
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment alignment) { _alignment = alignment; }
    bool GetRichText() const { return _richText; }
    void SetRichText(bool richText);
    bool GetWordWrapping() const { return _wordWrapping; }
    void SetWordWrapping(bool wrapping);

    // The layout at the current width of the label's rectangle (no wrapping without a rectangle).
    const TextLayout& GetTextLayout() const;
    int GetLineCount() const { return GetTextLayout().LineCount(); }
    // The unwrapped width and the wrapped height.
    float GetPreferredWidth() const;
    float GetPreferredHeight() const { return GetTextLayout().Height; }
    // The text without tags, as a reader sees it (see PlainText).
    std::string GetPlainText() const { return PlainText(_text, _richText); }

    LayoutSizes GetLayoutSizes(int axis) const override;

private:
    void Changed();
    float WrapWidth() const;

    std::string _text;
    float _fontSize = 36.0f;
    Alignment _alignment = Alignment::TopLeft;
    bool _richText = true;
    bool _wordWrapping = true;

    std::uint64_t _version = 1;
    mutable std::uint64_t _cachedVersion = 0;
    mutable float _cachedWidth = -1;
    mutable TextLayoutCache _layout;
    mutable const TextLayout* _cachedLayout = nullptr;
    mutable std::uint64_t _preferredVersion = 0;
    mutable float _preferredWidth = 0;
    mutable TextLayoutCache _unwrappedLayout;
};

} // namespace engine::ui
