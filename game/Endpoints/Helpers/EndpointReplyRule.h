#pragma once

#include <string_view>

namespace game {

// What a reply that gives no usable record turns into.
enum class ReplyOutcome {
    DefaultRecord, // a success carrying the record's parameterless constructor
    Fail,          // EndpointResult<T>::Fail()
    Raise,         // the parse error passes out of the awaited call
};

struct ReplyCase {
    ReplyOutcome Outcome = ReplyOutcome::DefaultRecord;
    // Logged at error level when not empty.
    std::string_view ErrorLine = {};
    // The parse error's message is appended to ErrorLine.
    bool AppendMessage = false;
    // The parse error goes to the exception log.
    bool LogException = false;
};

// How one function treats a reply text that is empty, the JSON text null, or unparsable.
struct EndpointReplyRule {
    ReplyCase Empty;
    ReplyCase Null;
    ReplyCase Unparsable;
};

} // namespace game
