/*
 * Parses reply text and maps the read status to a result: a parsed record is a success, and other
 * statuses go through the matching case of the rule. A case logs first and then returns or throws,
 * so a raised error is already in the log if the rule asks for it. Booleans skip the rules
 * altogether.
 */
#pragma once

#include "engine/json/JsonCodec.h"
#include "engine/log/Log.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/EndpointReplyRule.h"

#include <string>
#include <string_view>

namespace game {

// Turns reply texts into results with the backend's JSON conventions.
class EndpointReplyReader {
public:
    // A reply record: Success(record) when it parses, else what the rule says.
    template <class T>
    static EndpointResult<T> ReadRecord(const EndpointReplyRule& rule, std::string_view text) {
        engine::json::ReadResult<T> read = engine::json::Read<T>(text);
        switch (read.Status) {
        case engine::json::ReadStatus::Ok:
            return EndpointResult<T>::Success(std::move(*read.Value));
        case engine::json::ReadStatus::Empty:
            return Apply<T>(rule.Empty, read);
        case engine::json::ReadStatus::Null:
            return Apply<T>(rule.Null, read);
        case engine::json::ReadStatus::Error:
            // Leaves the switch so that unparsable text is handled by the return below.
            break;
        }
        return Apply<T>(rule.Unparsable, read);
    }

    // A bare JSON boolean: exactly true or false. Anything else, the empty text included, throws the parse
    // error (engine::json::JsonError).
    static bool ReadBool(std::string_view text) { return engine::json::ReadOrThrow<bool>(text); }

private:
    template <class T>
    static EndpointResult<T> Apply(const ReplyCase& replyCase, const engine::json::ReadResult<T>& read) {
        if (!replyCase.ErrorLine.empty()) {
            std::string line(replyCase.ErrorLine);
            if (replyCase.AppendMessage) {
                line += read.Error;
            }
            engine::Log::Write(engine::LogLevel::Error, std::move(line));
        }
        // The flag alone logs nothing; a captured exception must also be present.
        if (replyCase.LogException && read.Exception) {
            engine::Log::Exception(read.Exception);
        }
        switch (replyCase.Outcome) {
        case ReplyOutcome::DefaultRecord:
            // Compiled for every T whatever the rule says, so each record type must be
            // constructible from empty braces.
            return EndpointResult<T>::Success(T{});
        case ReplyOutcome::Fail:
            return EndpointResult<T>::Fail();
        case ReplyOutcome::Raise:
            break;
        }
        if (read.Exception) {
            std::rethrow_exception(read.Exception);
        }
        // With no captured exception an error is built here, so Raise still throws. A status other
        // than Empty gets the null wording.
        engine::json::JsonError error(read.Status == engine::json::ReadStatus::Empty ? "the text is empty"
                                                                                     : "the text is null");
        error.SetRootName(engine::json::TypeNameOf<T>());
        throw error;
    }
};

} // namespace game
