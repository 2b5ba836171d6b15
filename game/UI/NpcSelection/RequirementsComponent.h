#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/Rewards/Data/IconDatabase.h"
#include "game/UnlockableSystem/BasicData/NpcBasicData.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class NpcUnlockableServices;
class RequirementsSlot;

// The unlock panel of the companion selection: one row per price, and the unlock with a wait view, a
// 30 s limit in game time and error pop-ups. One unlock at a time: an unlock stays in flight until its
// call ends, also when the limit has closed the panel, so a second tap never sends a second call.
class RequirementsComponent : public engine::scene::Component {
public:
    static constexpr double UnlockTimeoutSeconds = 30.0;

    struct ErrorTexts {
        std::string HeaderUnlockError;
        std::string DescriptionUnlockError;
        std::string HeaderBackendError;
        std::string DescriptionBackendError;
    };

    // Editor values.
    void SetRequirementsSlotTemplate(std::string templateName) {
        _requirementsSlot = std::move(templateName);
    }
    void SetRequirementsLayout(engine::scene::GameObject* layout) { _requirementsLayout = layout; }
    void SetIconDatabase(IconDatabase iconDatabase) { _iconDatabase = std::move(iconDatabase); }
    void SetWaitingForResponseView(engine::scene::GameObject* view) { _waitingForResponseView = view; }
    void SetErrorPopUpTemplate(std::string templateName) { _errorPopUp = std::move(templateName); }
    void SetErrorTexts(ErrorTexts texts) { _texts = std::move(texts); }

    // Shows the panel for the companion, with one row per price in order.
    void Initialize(std::shared_ptr<const NpcBasicData> data);
    // The panel's unlock button: starts the unlock without waiting for it.
    void Unlock();
    void Close();

    bool IsWaitingForResponse() const { return _waitingForResponse; }
    // The rows shown, in order.
    const std::vector<engine::scene::Handle<RequirementsSlot>>& Rows() const { return _rows; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDisable() override;

private:
    static engine::Task<void> TryUnlock(engine::scene::Handle<RequirementsComponent> self);
    static engine::Task<void> ReleaseWhenCallEnds(engine::scene::Handle<RequirementsComponent> self,
                                                  engine::Task<bool> call);
    void ShowErrorPopUp(const std::string& header, const std::string& description, bool tryAgain);
    void SetWaitViewActive(bool active);
    void DestroyRows();

    NpcUnlockableServices* _npcUnlockableServices = nullptr;
    std::string _requirementsSlot;
    engine::scene::Handle<engine::scene::GameObject> _requirementsLayout;
    IconDatabase _iconDatabase;
    engine::scene::Handle<engine::scene::GameObject> _waitingForResponseView;
    std::string _errorPopUp;
    ErrorTexts _texts;
    bool _waitingForResponse = false;
    engine::scene::Handle<engine::scene::GameObject> _parentCanvas;
    std::shared_ptr<const NpcBasicData> _selectedNpcData;
    std::vector<engine::scene::Handle<RequirementsSlot>> _rows;
};

} // namespace game
