/*
 * Ties each showing of the view to one fetch. OnEnable hides both panels, makes a new cancellation
 * source and starts FetchMemories with its token, which adds the rows and then shows the fitting
 * panel. OnDisable cancels the source and clears the layout, so the next showing doesn't add its
 * rows below the old ones.
 */
#include "game/UI/Memories/MemoriesView.h"

#include "engine/async/Combinators.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/AiCharacterService/Wispen.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/UI/Helpers/SetActive.h"
#include "game/UI/Memories/MemoriesSlot.h"

#include <exception>
#include <vector>

namespace game {

void MemoriesView::Inject(engine::di::Injector& injector) {
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _auth = injector.Resolve<IOrvellsFirebaseAuth>();
    _wispen = injector.Resolve<Wispen>();
}

void MemoriesView::OnEnable() {
    SetActive(_memoriesView, false);
    SetActive(_noMemoriesView, false);
    if (_showing) {
        _showing->Cancel();
    }
    _showing = std::make_unique<engine::CancellationTokenSource>();
    FetchMemories(_showing->Token()).Forget();
}

void MemoriesView::OnDisable() {
    if (_showing) {
        _showing->Cancel();
        _showing.reset();
    }
    if (engine::ui::RectTransform* layout = _memoryLayout.Get()) {
        // The children are collected before any is destroyed, since removing them while counting
        // up could shift the indices and skip some. This takes every child of the layout, not just
        // the rows made by FetchMemories.
        std::vector<engine::scene::GameObject*> rows;
        for (std::size_t i = 0; i < layout->GetGameObject().GetChildCount(); ++i) {
            rows.push_back(&layout->GetGameObject().GetChild(i));
        }
        for (engine::scene::GameObject* row : rows) {
            GetScene().Destroy(*row);
        }
    }
}

engine::Task<void> MemoriesView::FetchMemories(engine::CancellationToken showing) {
    std::optional<AiMemoryRequest> reply;
    try {
        engine::Task<std::optional<AiMemoryRequest>> fetch =
            engine::WithCancellation(_wispen->FetchMemories(_npcSelectionServices->GetSelectedNpcAgentId(),
                                                            _auth->GetUserId().value_or("")),
                                     showing);
        reply = co_await fetch;
    } catch (const engine::OperationCanceledException&) {
        co_return; // the showing has ended: its reply is dropped
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        co_return;
    }
    // A reply may already be there when the showing is cancelled, so the token is checked once
    // more before any member is changed. No await follows, so the rows and panels below belong to
    // the same showing.
    if (showing.IsCancellationRequested() || !reply) {
        co_return;
    }
    _memoryList = std::move(reply);
    engine::Log::Info("Populating Memory List");
    engine::ui::RectTransform* layout = _memoryLayout.Get();
    for (const Memory& memory : _memoryList->Memories) {
        // Without a layout or a slot template no rows are made, but the panel is still chosen by
        // the number of memories in the reply.
        if (!layout || _memorySlot.empty()) {
            break;
        }
        engine::scene::GameObject& row = GetScene().Instantiate(_memorySlot, &layout->GetGameObject());
        if (auto* slot = row.GetComponent<MemoriesSlot>()) {
            slot->Intialize(memory.Content.value_or(""));
        }
    }
    SetActive(_memoriesView, !_memoryList->Memories.empty());
    SetActive(_noMemoriesView, _memoryList->Memories.empty());
}

} // namespace game
