// Feeds arbitrary bytes to the JSON record readers. Whatever reads must write, and the written text must
// read back; from the second write on the text must not change (the first may still turn a date-time
// without a zone into one with "Z").

#include "tests/engine/json/JsonTestRecords.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

using namespace jsontest;
using engine::json::EnumFormat;
using engine::json::JsonError;
using engine::json::JsonSettings;

// Reports a broken rule and traps, so the fuzzer records the input as a crash. The length is
// passed explicitly because a string_view need not end in a null character.
[[noreturn]] void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    __builtin_trap();
}

// Runs one input through read, write, read, write, read, write as record type T, failing on the
// first broken step.
template <class T> void CheckRoundTrip(std::string_view text, const JsonSettings& settings) {
    const auto result = json::Read<T>(text, settings);
    if (!result.IsOk()) {
        // Rejecting input is fine, since most bytes are not valid JSON, but an error must say what
        // went wrong.
        if (result.Status == json::ReadStatus::Error && result.Error.empty()) {
            Fail("an error without a message", text);
        }
        return;
    }
    std::string first;
    try {
        first = json::Write(*result.Value, settings);
    } catch (const JsonError& error) {
        Fail("a value that was read does not write", error.what());
    }
    // Reads text this code wrote itself, so here a failed read is a failure, unlike for the raw
    // input. A JsonError thrown by this write is not caught and also ends the run as a crash.
    const auto rewrite = [&](const std::string& written) {
        const auto again = json::Read<T>(written, settings);
        if (!again.IsOk()) {
            Fail("written text does not read back", again.Error + " in " + written);
        }
        return json::Write(*again.Value, settings);
    };
    const std::string second = rewrite(first);
    const std::string third = rewrite(second);
    // Compares the second and third texts, not the first, because the first write may still
    // normalise a value.
    if (third != second) {
        Fail("written text keeps changing", second + " then " + third);
    }
}

void CheckDate(std::string_view text) {
    const auto value = engine::DateTime::TryParseIso8601(text);
    if (!value) {
        return;
    }
    const std::string written = value->ToIso8601();
    const auto again = engine::DateTime::TryParseIso8601(written);
    // Dates are held to a stricter rule than records: the first written form must already parse to
    // an equal value and write identically.
    if (!again || *again != *value || again->ToIso8601() != written) {
        Fail("a date-time does not round-trip", written);
    }
}

} // namespace

// Called by libFuzzer once per input. Every record type sees the same bytes, each with the
// settings it is paired with, so one input can exercise several readers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const JsonSettings defaults;
    const JsonSettings tagged{EnumFormat::Number, true};
    const JsonSettings envelope{EnumFormat::Name, true};
    CheckRoundTrip<PlayerData>(text, defaults);
    CheckRoundTrip<ChatRequest>(text, defaults);
    CheckRoundTrip<ChatResponse>(text, defaults);
    CheckRoundTrip<TurnDetection>(text, defaults);
    CheckRoundTrip<Catalogue>(text, tagged);
    CheckRoundTrip<Envelope>(text, envelope);
    CheckDate(text);
    return 0;
}
