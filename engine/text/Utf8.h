#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t ReplacementCharacter = U'\uFFFD';

// One code point decoded from UTF-8 text: its value, and where its bytes start and how many there are.
struct Utf8CodePoint {
    char32_t Value = 0;
    std::size_t Offset = 0;
    std::size_t Length = 0;
};

// Decodes the code point whose first byte is at `offset` (which must be below text.size()).
// A byte that does not begin a well-formed sequence (a stray continuation byte, a truncated or overlong
// sequence, a surrogate, a value above U+10FFFF) yields U+FFFD with a length of one byte.
Utf8CodePoint DecodeUtf8At(std::string_view text, std::size_t offset);

// Forward iteration over the code points of UTF-8 text: `for (Utf8CodePoint c : Utf8CodePoints(text))`.
class Utf8CodePoints {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Utf8CodePoint;
        using difference_type = std::ptrdiff_t;
        using pointer = const Utf8CodePoint*;
        using reference = const Utf8CodePoint&;

        Iterator() = default;
        Iterator(std::string_view text, std::size_t offset) : _text(text) { Load(offset); }

        reference operator*() const { return _current; }
        pointer operator->() const { return &_current; }
        Iterator& operator++() {
            Load(_current.Offset + _current.Length);
            return *this;
        }
        Iterator operator++(int) {
            Iterator previous = *this;
            ++*this;
            return previous;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) {
            return a._current.Offset == b._current.Offset;
        }

    private:
        void Load(std::size_t offset) {
            _current =
                offset < _text.size() ? DecodeUtf8At(_text, offset) : Utf8CodePoint{0, _text.size(), 0};
        }

        std::string_view _text;
        Utf8CodePoint _current;
    };

    explicit Utf8CodePoints(std::string_view text) : _text(text) {}
    Iterator begin() const { return Iterator(_text, 0); }
    Iterator end() const { return Iterator(_text, _text.size()); }

private:
    std::string_view _text;
};

// Number of code points, each invalid byte counting as one.
std::size_t CountUtf8CodePoints(std::string_view text);

// The bytes of the first `codePointCount` code points (all of the text when it has fewer); never ends
// inside a multi-byte sequence.
std::string_view Utf8Prefix(std::string_view text, std::size_t codePointCount);

// True when every byte belongs to a well-formed sequence.
bool IsValidUtf8(std::string_view text);

// Appends the UTF-8 bytes of a code point; a surrogate or a value above U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(char32_t codePoint);

} // namespace engine
