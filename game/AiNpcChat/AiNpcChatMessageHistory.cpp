/*
 * Holds one thread's entries in a vector of shared, immutable objects, newest at the back. Anyone
 * who copied an EntryPtr keeps that entry alive after RemoveMessage or ClearHistory drops it here.
 */
#include "game/AiNpcChat/AiNpcChatMessageHistory.h"

#include <algorithm>
#include <stdexcept>

namespace game {

void AiNpcChatMessageHistory::AppendMessage(ChatMessageSource source, std::string message, bool isRetryable) {
    _messages.push_back(
        std::make_shared<const AiNpcChatMessageEntry>(source, std::move(message), isRetryable));
}

// The reference points into the vector, so an append, removal or clear may invalidate it; copy the
// pointer to keep the entry.
const AiNpcChatMessageHistory::EntryPtr& AiNpcChatMessageHistory::GetLastMessage() const {
    if (_messages.empty()) {
        throw std::out_of_range("The conversation thread has no entries");
    }
    return _messages.back();
}

void AiNpcChatMessageHistory::ClearHistory() {
    _messages.clear();
    // The id now has a value but no text, so readers must test for both absent and empty.
    ConversationId = std::string();
}

bool AiNpcChatMessageHistory::RemoveMessage(const AiNpcChatMessageEntry* entry) {
    // Addresses are compared, so of two entries with equal text only the one passed in matches.
    const auto found = std::find_if(_messages.begin(), _messages.end(),
                                    [entry](const EntryPtr& candidate) { return candidate.get() == entry; });
    if (found == _messages.end()) {
        return false;
    }
    _messages.erase(found);
    return true;
}

std::shared_ptr<AiNpcChatMessageHistory> AiNpcChatMessageHistory::Empty() {
    return std::make_shared<AiNpcChatMessageHistory>();
}

} // namespace game
