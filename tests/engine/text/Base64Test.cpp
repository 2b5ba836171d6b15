/*
 * Pins Base64 to the standard alphabet with mandatory padding. One table is checked in both
 * directions, a second test walks through byte values and lengths, and a third expects
 * std::invalid_argument for text that is not exact Base64.
 */
#include "engine/text/Base64.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Copies by iterator, so NUL bytes are kept, and chars from 0x80 up become 128 to 255 even where
// char is signed.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}
} // namespace

TEST(Base64Test, RoundTripsTheStandardVectors) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The bytes FB FF BF split into the 6-bit groups 62, 63, 62, 63, which are the two symbols
    // outside letters and digits.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\x00\x80", 2), "AIA="},
        {"\xFB\xFF\xBF", "+/+/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base64Encode(c.bytes), c.text) << c.text;
        EXPECT_EQ(Base64Encode(std::span<const std::uint8_t>(Bytes(c.bytes))), c.text) << c.text;
        EXPECT_EQ(Base64Decode(c.text), Bytes(c.bytes)) << c.text;
    }
}

TEST(Base64Test, AllByteValuesRoundTrip) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(255 - i));
    }
    // Sizes 250, 251 and 252 leave remainders 1, 2 and 0 modulo 3, so each padding form occurs;
    // only size 256 includes the final zero byte.
    for (std::size_t size = 250; size <= bytes.size(); ++size) {
        const std::span<const std::uint8_t> part(bytes.data(), size);
        EXPECT_EQ(Base64Decode(Base64Encode(part)), std::vector<std::uint8_t>(part.begin(), part.end()));
    }
}

TEST(Base64Test, RejectsInvalidText) {
    const std::string invalid[] = {
        "Zg",         // unpadded
        "Zg=",        // short padding
        "Zm9vY",      // length
        "Zg==Zg==",   // padding inside
        "Z===",       // three padding characters
        "=Zg=",       // padding first
        "Zm 9v",      // white space
        "Zm9v\n",     // line break
        "Zm9-",       // URL alphabet
        "Zm9_",       // URL alphabet
        "Zm\xC3\xA9", // non-ASCII
    };
    for (const std::string& text : invalid) {
        EXPECT_THROW(Base64Decode(text), std::invalid_argument) << text;
    }
}
