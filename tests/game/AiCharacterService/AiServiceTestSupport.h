/*
 * Makes a sign-in token for a test user and turns a channel of audio chunks into the async stream
 * that a realtime connection reads. ChunksOf wraps PumpChunks, which moves chunks from the channel
 * to the stream's writer until the channel is closed, so a test feeds and ends the stream through
 * the channel alone.
 */
#pragma once

#include "engine/async/AsyncStream.h"
#include "engine/async/Channel.h"
#include "engine/text/Base64.h"

#include <string>
#include <utility>
#include <vector>

namespace game::aitest {

// An unsigned ID token naming the user, as the sign-in emulator issues them.
inline std::string IdTokenFor(const std::string& userId) {
    auto encode = [](const std::string& text) {
        std::string base64 = engine::Base64Encode(text);
        for (char& c : base64) {
            // JWT parts use URL-safe base64 without padding.
            c = c == '+' ? '-' : c == '/' ? '_' : c;
        }
        while (!base64.empty() && base64.back() == '=') {
            base64.pop_back();
        }
        return base64;
    };
    return encode(R"({"alg":"RS256","typ":"JWT"})") + "." + encode(R"({"user_id":")" + userId + R"("})") +
           ".c2lnbmF0dXJl";
}

inline engine::Task<void> PumpChunks(engine::Channel<std::vector<float>>& channel,
                                     engine::AsyncStreamWriter<std::vector<float>> writer,
                                     engine::CancellationToken token) {
    while (true) {
        std::vector<float> chunk;
        try {
            chunk = co_await channel.ReadAsync(token);
        } catch (const engine::ChannelClosedException&) {
            // Closing the channel is the normal end of the stream; other exceptions pass on to the
            // stream's reader.
            co_return;
        }
        co_await writer.YieldAsync(std::move(chunk));
    }
}

// A microphone stand-in: the chunks written to the channel, until it is completed.
inline engine::AsyncStream<std::vector<float>> ChunksOf(engine::Channel<std::vector<float>>& channel) {
    // The channel is held by reference, so it must outlive the stream.
    return engine::AsyncStream<std::vector<float>>(
        [&channel](engine::AsyncStreamWriter<std::vector<float>> writer, engine::CancellationToken token) {
            return PumpChunks(channel, std::move(writer), std::move(token));
        });
}

} // namespace game::aitest
