/*
 * Keeps a text with its layout settings and answers size questions from cached layouts. The
 * setters here pass real changes to Changed, which raises a version and marks the layout for
 * rebuilding. The getters compare that version with the one stored beside their cached result and
 * lay the text out again when it differs.
 */
#include "engine/ui/Label.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Label::SetText(std::string text) {
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    Changed();
}

void Label::SetFontSize(float size) {
    size = size > 0 ? size : 1.0f;
    if (size != _fontSize) {
        _fontSize = size;
        Changed();
    }
}

void Label::SetRichText(bool richText) {
    if (richText != _richText) {
        _richText = richText;
        Changed();
    }
}

void Label::SetWordWrapping(bool wrapping) {
    if (wrapping != _wordWrapping) {
        _wordWrapping = wrapping;
        Changed();
    }
}

void Label::Changed() {
    ++_version;
    LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
}

float Label::WrapWidth() const {
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->GetSize().x : 0.0f;
}

const TextLayout& Label::GetTextLayout() const {
    const float width = WrapWidth();
    // The width is compared separately, since the rectangle can be resized without a new version.
    if (_cachedVersion != _version || _cachedWidth != width || !_cachedLayout) {
        _cachedLayout = &_layout.Get(_text, {_fontSize, _richText, _wordWrapping, width});
        _cachedVersion = _version;
        _cachedWidth = width;
    }
    return *_cachedLayout;
}

float Label::GetPreferredWidth() const {
    if (_preferredVersion != _version) {
        _preferredWidth = _unwrappedLayout.Get(_text, {_fontSize, _richText, false, 0}).Width;
        _preferredVersion = _version;
    }
    return _preferredWidth;
}

LayoutSizes Label::GetLayoutSizes(int axis) const {
    LayoutSizes sizes;
    // The height wraps at the current width, so X must be settled before Y is read.
    sizes.Preferred = axis == AxisX ? GetPreferredWidth() : GetPreferredHeight();
    return sizes;
}

} // namespace engine::ui
