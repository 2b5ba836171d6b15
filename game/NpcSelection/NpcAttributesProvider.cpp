/*
 * Fetches the trait text of each companion at launch, splits it at commas and stores the pieces by
 * NpcId for synchronous reads. Each fetch deals with its own errors, so one companion's failure
 * does not end the joint wait, while cancellation passes through. Reads before a fetch has ended
 * give an empty list.
 */
#include "game/NpcSelection/NpcAttributesProvider.h"

#include "engine/async/Combinators.h"
#include "engine/async/Exceptions.h"
#include "engine/log/Log.h"

#include <exception>
#include <optional>
#include <utility>

namespace game {
namespace {

// Drops empty pieces and keeps blanks: "kind,, shy" gives "kind" and " shy". A trailing comma
// moves start to value.size(), where the search finds nothing and the loop ends.
std::vector<std::string> SplitTraits(const std::string& value) {
    std::vector<std::string> traits;
    std::size_t start = 0;
    while (start <= value.size()) {
        const std::size_t comma = value.find(',', start);
        const std::size_t end = comma == std::string::npos ? value.size() : comma;
        if (end > start) {
            traits.push_back(value.substr(start, end - start));
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return traits;
}

} // namespace

NpcAttributesProvider::NpcAttributesProvider(Wispen& wispen,
                                             NpcScriptableObjectProvider& npcScriptableObjectProvider)
    : _wispen(wispen), _npcScriptableObjectProvider(npcScriptableObjectProvider) {}

engine::Task<void> NpcAttributesProvider::Initialize() {
    std::vector<engine::Task<void>> fetches;
    for (const auto& definition : _npcScriptableObjectProvider.GetAllNpcScriptableObjects()) {
        if (definition) {
            fetches.push_back(FetchAttributes(definition));
        }
    }
    return engine::WhenAll(std::move(fetches));
}

// The definition is taken by value so that the coroutine shares ownership of it; the list walked
// by Initialize is gone before the replies arrive.
engine::Task<void>
NpcAttributesProvider::FetchAttributes(std::shared_ptr<const NpcScriptableObject> definition) {
    std::optional<AiNpcChatVariableResponse> response;
    std::exception_ptr failure;
    try {
        response = co_await _wispen.GetChatVariables(definition->AgentId, "nil");
    } catch (const engine::OperationCanceledException&) {
        throw; // the scene ends: nothing to report
    } catch (...) {
        failure = std::current_exception();
    }
    // Ends normally after logging, so WhenAll sees a finished task and nothing is stored for this
    // companion.
    if (failure) {
        engine::Log::Exception(failure);
        engine::Log::Warning("Npc `{0}` did not return any attributes", definition->NpcId);
        co_return;
    }
    const Variable* traits = nullptr;
    if (response) {
        const auto found = response->Variables.find(NpcAttributesKey);
        if (found != response->Variables.end()) {
            traits = &found->second;
        }
    }
    if (!traits) {
        engine::Log::Warning("Npc `{0}` did not return any attributes", definition->NpcId);
        co_return;
    }
    // A variable that is present with a null value is stored as an empty list without a warning,
    // unlike a missing variable.
    _npcAttributes[definition->NpcId] =
        traits->Value ? SplitTraits(*traits->Value) : std::vector<std::string>();
}

const std::vector<std::string>& NpcAttributesProvider::GetAttributesForNpc(const std::string& npcId) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<std::string> none;
    const auto found = _npcAttributes.find(npcId);
    return found == _npcAttributes.end() ? none : found->second;
}

} // namespace game
