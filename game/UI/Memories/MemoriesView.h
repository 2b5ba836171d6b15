#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "game/AiCharacterService/Definitions/AiMemoryRequest.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

class IOrvellsFirebaseAuth;
class NpcSelectionServices;
class Wispen;

// The memories screen: what the selected companion's AI remembers about the signed-in player, fetched
// anew each time the view is shown, one row per memory in the reply's order, or the empty panel when there
// are none. A failed fetch shows neither panel. Each showing has its own fetch: a reply that comes after
// the view was disabled is dropped, and disabling removes the rows.
class MemoriesView : public engine::scene::Component {
public:
    // Authored.
    void SetMemoryLayout(engine::ui::RectTransform* layout) { _memoryLayout = layout; }
    void SetMemorySlot(std::string templateName) { _memorySlot = std::move(templateName); }
    void SetMemoriesView(engine::scene::GameObject* view) { _memoriesView = view; }
    void SetNoMemoriesView(engine::scene::GameObject* view) { _noMemoriesView = view; }

    // The last reply shown.
    const std::optional<AiMemoryRequest>& MemoryList() const { return _memoryList; }

    void Inject(engine::di::Injector& injector) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<void> FetchMemories(engine::CancellationToken showing);

    engine::scene::Handle<engine::ui::RectTransform> _memoryLayout;
    std::string _memorySlot;
    engine::scene::Handle<engine::scene::GameObject> _memoriesView;
    engine::scene::Handle<engine::scene::GameObject> _noMemoriesView;

    NpcSelectionServices* _npcSelectionServices = nullptr;
    IOrvellsFirebaseAuth* _auth = nullptr;
    Wispen* _wispen = nullptr;

    std::optional<AiMemoryRequest> _memoryList;
    std::unique_ptr<engine::CancellationTokenSource> _showing;
};

} // namespace game
