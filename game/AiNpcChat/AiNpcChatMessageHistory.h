#pragma once

#include "game/AiNpcChat/AiNpcChatMessageEntry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One conversation thread: its entries (oldest first), the AI character service's id for it and the
// token of its latest cold open. Threads are shared: a send or a cold open keeps its thread across
// awaits.
class AiNpcChatMessageHistory {
public:
    using EntryPtr = std::shared_ptr<const AiNpcChatMessageEntry>;
    using MessageSequence = std::vector<EntryPtr>;

    static constexpr std::string_view NoColdOpenGuid = "00000000-0000-0000-0000-000000000000";

    // The token of the latest cold open started on this thread; all zeros until the first one.
    std::string ColdOpenGuid{NoColdOpenGuid};
    // Absent in a new thread; "" after ClearHistory.
    std::optional<std::string> ConversationId;

    void AppendMessage(ChatMessageSource source, std::string message, bool isRetryable);
    // The live list, not a copy.
    const MessageSequence& GetMessageSequence() const { return _messages; }
    // The newest entry. Throws std::out_of_range on an empty thread.
    const EntryPtr& GetLastMessage() const;
    // Removes every entry and sets the conversation id to ""; the cold-open token stays.
    void ClearHistory();
    // Removes that entry (by identity); false when the thread does not hold it.
    bool RemoveMessage(const AiNpcChatMessageEntry* entry);
    void SetConversationId(std::optional<std::string> conversationId) {
        ConversationId = std::move(conversationId);
    }
    void SetColdOpenGuid(std::string guid) { ColdOpenGuid = std::move(guid); }

    // A new, empty thread that belongs to nobody (every call makes another).
    static std::shared_ptr<AiNpcChatMessageHistory> Empty();

private:
    MessageSequence _messages;
};

} // namespace game
