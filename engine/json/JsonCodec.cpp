/*
 * Turns text into a value tree and a value tree into compact text, and holds the number
 * conversions, name lookup and error building that the codec's templates call. Parsing goes
 * through ParseText, which sorts out blank and over-nested text before the library parser sees it;
 * writing goes through Dump, which walks the tree recursively and appends to a single string. An
 * error starts with its detail alone; path segments are put in front while the exception travels
 * outwards, and the root name comes last. The functions share no mutable state.
 */
#include "engine/json/JsonCodec.h"

#include "engine/text/Base64.h"
#include "engine/text/Utf8.h"

#include <cmath>
#include <cstdlib>

namespace engine::json {

namespace {

// Deeper texts are refused before parsing, so that walking a tree never exhausts the stack.
constexpr int MaxDepth = 128;

// The four characters JSON allows between tokens. std::isspace would also take vertical tab and
// form feed, and it depends on the locale.
bool IsJsonWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Counts open brackets in one pass without validating anything. Brackets inside string literals
// don't count, so the text "[[[" in quotes adds no depth. 128 open levels pass and the 129th
// returns true. A stray closing bracket can take the count below zero, but the parser refuses such
// text anyway.
bool NestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxDepth) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Unsigned is tested first because is_number_integer is true for unsigned numbers too, and reading
// one above 2^63 - 1 as int64 would change its value.
std::string NumberText(const Json& value) {
    if (value.is_number_unsigned()) {
        return std::to_string(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) {
        return std::to_string(value.get<std::int64_t>());
    }
    return Dump(value);
}

std::string Describe(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "the number " + NumberText(value);
    case Json::value_t::number_float:
        // Dump throws for a non-finite number, which would replace the mismatch message being
        // built.
        return std::isfinite(value.get<double>()) ? "the number " + NumberText(value) : "a non-finite number";
    case Json::value_t::string:
        return "a string"; // the text itself may be long or private
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::binary:
        return "binary data";
    case Json::value_t::discarded:
        break;
    }
    return "a discarded value";
}

// Without a precision, to_chars gives the fewest digits that read back as the same double,
// whatever the locale. Such a text has at most 24 characters, as in -2.2250738585072014e-308, so
// the buffer can't run out.
std::string ShortestText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Tells whether the float's own shortest text names this double. For 0.1f the text is "0.1", which
// reads as the double 0.1, although widening 0.1f directly gives 0.10000000149011612.
bool ShortestTextReadsAs(float candidate, double number) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, candidate);
    double parsed = 0;
    std::from_chars(buffer, written.ptr, parsed);
    return parsed == number;
}

// Length of the well-formed UTF-8 sequence at `text[i]`, or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    // char may be signed; without the cast, bytes from 0x80 up could compare as negative.
    const auto byte = [&](std::size_t k) {
        return static_cast<unsigned char>(text[k]);
    };
    const unsigned char lead = byte(i);
    std::size_t length;
    // Smallest code point that needs this many bytes; anything below it is an overlong form.
    std::uint32_t minimum;
    std::uint32_t codePoint;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, and leads above 0xF4 would pass
    // U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits. E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 gives 0, below 0x800), values past the last code point (F4
    // 90 80 80 gives 0x110000) and surrogates.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// A JSON string literal; malformed UTF-8 becomes U+FFFD.
void DumpString(std::string& out, std::string_view text) {
    constexpr char hex[] = "0123456789abcdef";
    out += '"';
    // The loop header has no increment: each branch advances by the bytes it consumed.
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text, i);
            // Only one byte is skipped per replacement, so a good sequence right after a bad byte
            // survives. A cut-off E2 82 therefore yields two replacement characters.
            if (length == 0) {
                engine::AppendUtf8(out, engine::ReplacementCharacter);
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

// Appends as it goes, so a throw from a nested value leaves partial text in `out`; Dump keeps that
// string local.
void DumpTo(std::string& out, const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        out += "null";
        return;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case Json::value_t::number_integer:
        out += std::to_string(value.get<std::int64_t>());
        return;
    case Json::value_t::number_unsigned:
        out += std::to_string(value.get<std::uint64_t>());
        return;
    case Json::value_t::number_float: {
        const double number = value.get<double>();
        detail::CheckFinite(number);
        const std::string text = ShortestText(number);
        out += text;
        // Without a point or exponent the text would be read back as an integer. 3.0 gives "3" and
        // becomes "3.0", while 1e+22 stays as it is.
        if (text.find_first_of(".e") == std::string::npos) {
            out += ".0";
        }
        return;
    }
    case Json::value_t::string:
        DumpString(out, value.get_ref<const std::string&>());
        return;
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& item : value.get_ref<const Json::array_t&>()) {
            if (!first) {
                out += ',';
            }
            first = false;
            DumpTo(out, item);
        }
        out += ']';
        return;
    }
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.get_ref<const Json::object_t&>()) {
            if (!first) {
                out += ',';
            }
            first = false;
            DumpString(out, key);
            out += ':';
            DumpTo(out, item);
        }
        out += '}';
        return;
    }
    case Json::value_t::binary:
    case Json::value_t::discarded:
        break;
    }
    throw JsonError("binary and discarded values have no JSON text");
}

} // namespace

JsonError::JsonError(std::string detail) : _detail(std::move(detail)) {
    Compose();
}

// The path grows leftwards as the exception leaves nested calls. A dot is needed only before
// another name: "Items" before "[2].Price" gives "Items[2].Price", and before "Price" gives
// "Items.Price".
void JsonError::PrependMember(std::string_view name) {
    if (_path.empty() || _path.front() == '[') {
        _path.insert(0, name);
    } else {
        _path.insert(0, std::string(name) + ".");
    }
    Compose();
}

// The closing dot is added only when a name follows: 2 before "Price" gives "[2].Price", before
// "[0]" gives "[2][0]".
void JsonError::PrependIndex(std::size_t index) {
    std::string segment(1, '[');
    segment.append(std::to_string(index));
    segment.push_back(']');
    if (!_path.empty() && _path.front() != '[') {
        segment.push_back('.');
    }
    _path.insert(0, segment);
    Compose();
}

void JsonError::PrependKey(std::string_view key) {
    std::string segment = "[\"";
    segment.append(key);
    segment += "\"]";
    if (!_path.empty() && _path.front() != '[') {
        segment += '.';
    }
    _path.insert(0, segment);
    Compose();
}

void JsonError::SetRootName(std::string_view name) {
    _rootName = std::string(name);
    Compose();
}

// Rebuilds the whole message, since the path changes at its front. With all three parts it reads
// like "Shop: Items[2].Price: expected a number, found null".
void JsonError::Compose() {
    _message.clear();
    if (!_rootName.empty()) {
        _message += _rootName;
        _message += ": ";
    }
    if (!_path.empty()) {
        _message += _path;
        _message += ": ";
    }
    _message += _detail;
}

namespace detail {

void ThrowMismatch(std::string_view expected, const Json& found) {
    throw JsonError("expected " + std::string(expected) + ", found " + Describe(found));
}

void ThrowOutOfRange(const Json& found, std::string_view typeName) {
    throw JsonError("`" + NumberText(found) + "` is not a valid " + std::string(typeName));
}

// Two passes let an exact name win over an earlier one that differs in case: with "id" and "ID"
// declared, "ID" gives 1 and "Id" gives 0. Returns `count` when nothing matches.
std::size_t FindMember(const std::string_view* names, std::size_t count, std::string_view key) {
    for (std::size_t i = 0; i < count; ++i) {
        if (names[i] == key) {
            return i;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (EqualsIgnoreCase(names[i], key)) {
            return i;
        }
    }
    return count;
}

// Called both when a double is converted and when a tree is dumped, because a Json value passed
// through may carry a number that was never converted here.
void CheckFinite(double value) {
    if (!std::isfinite(value)) {
        throw JsonError("a non-finite number has no JSON form");
    }
}

// The double nearest the float's shortest decimal text, so that the double's shortest text is that text.
double FloatToJsonNumber(float value) {
    // Must come first: to_chars would write "inf" or "nan", and from_chars would read them back
    // without an error.
    if (!std::isfinite(value)) {
        throw JsonError("a non-finite number has no JSON form");
    }
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double number = 0;
    std::from_chars(buffer, written.ptr, number);
    return number;
}

// Inverse of FloatToJsonNumber: looks for the float whose shortest text names this double, trying
// the nearest float and then its two neighbours.
float JsonNumberToFloat(double number) {
    // Half an ulp above the largest float: from here on a conversion would leave the float range.
    constexpr double limit = 340282356779733661637539395458142568448.0; // 2^128 - 2^103
    if (!std::isfinite(number) || std::fabs(number) >= limit) {
        throw JsonError("`" + ShortestText(number) + "` is not a valid float");
    }
    const auto nearest = static_cast<float>(number);
    // The first test covers doubles a float holds exactly, such as 0.5; the second covers decimal
    // texts such as 0.1.
    if (static_cast<double>(nearest) == number || ShortestTextReadsAs(nearest, number)) {
        return nearest;
    }
    // Rounding the text to a double and then to a float may land beside the float the text names.
    for (const float neighbour : {std::nextafter(nearest, -std::numeric_limits<float>::infinity()),
                                  std::nextafter(nearest, std::numeric_limits<float>::infinity())}) {
        // The neighbour above the largest float is infinity, which is no candidate.
        if (std::isfinite(neighbour) && ShortestTextReadsAs(neighbour, number)) {
            return neighbour;
        }
    }
    // The number has more digits than a float's shortest text, as 0.123456789 does, so plain
    // rounding decides.
    return nearest;
}

// `out` is assigned only when parsing succeeds and `error` only with ReadStatus::Error. Text after
// the first JSON value makes the parse fail.
ReadStatus ParseText(std::string_view text, Json& out, std::string& error) {
    std::size_t start = 0;
    while (start < text.size() && IsJsonWhitespace(text[start])) {
        ++start;
    }
    if (start == text.size()) {
        return ReadStatus::Empty;
    }
    if (NestsTooDeep(text)) {
        error = "the text nests deeper than " + std::to_string(MaxDepth) + " levels";
        return ReadStatus::Error;
    }
    try {
        out = Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& parseError) {
        std::string_view message = parseError.what();
        // Drops the library's prefix, such as "[json.exception.parse_error.101] ", and keeps the
        // readable part.
        if (const auto close = message.find("] ");
            message.starts_with("[json.exception.") && close != message.npos) {
            message.remove_prefix(close + 2);
        }
        error = "invalid JSON: " + std::string(message);
        return ReadStatus::Error;
    }
    return out.is_null() ? ReadStatus::Null : ReadStatus::Ok;
}

// The reference points into `in`, so it lives only as long as that tree.
const std::string& RequireString(const Json& in, std::string_view expected) {
    if (!in.is_string()) {
        ThrowMismatch(expected, in);
    }
    return in.get_ref<const std::string&>();
}

// Returns a reference into `in`. `$values` is looked up by its exact spelling, and other members
// of the wrapper, `$type` included, are ignored.
const Json::array_t& ArrayOf(const Json& in) {
    if (in.is_array()) {
        return in.get_ref<const Json::array_t&>();
    }
    if (in.is_object()) {
        const auto& object = in.get_ref<const Json::object_t&>();
        const auto values = object.find("$values");
        if (values != object.end()) {
            if (!values->second.is_array()) {
                ThrowMismatch("an array in `$values`", values->second);
            }
            return values->second.get_ref<const Json::array_t&>();
        }
    }
    ThrowMismatch("an array", in);
}

} // namespace detail

std::string Dump(const Json& json) {
    std::string out;
    DumpTo(out, json);
    return out;
}

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes) {
    return engine::Base64Encode(bytes);
}

// Only std::invalid_argument means malformed text; other exceptions, such as a failed allocation,
// pass through.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    try {
        return engine::Base64Decode(text);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

} // namespace engine::json
