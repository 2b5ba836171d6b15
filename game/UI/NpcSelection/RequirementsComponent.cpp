/*
 * Builds the price rows from a companion's criteria and runs the unlock as a coroutine detached
 * from the button press. Initialize has to come first, because it stores the data that TryUnlock
 * copies when it starts. A local price check precedes the service call; then two coroutines wait
 * on the same call, TryUnlock under the time limit and ReleaseWhenCallEnds without one. Both clear
 * _waitingForResponse, the flag that turns away a second start.
 */
#include "game/UI/NpcSelection/RequirementsComponent.h"

#include "engine/async/Combinators.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/NpcUnlock/NpcUnlockableServices.h"
#include "game/UI/Common/ErrorPopUpHandler.h"
#include "game/UI/NpcSelection/RequirementsSlot.h"
#include "game/UIControl/UiObjectView.h"
#include "game/Utils/TemplateInstances.h"

#include <exception>

namespace game {

void RequirementsComponent::Inject(engine::di::Injector& injector) {
    _npcUnlockableServices = injector.Resolve<NpcUnlockableServices>();
}

void RequirementsComponent::OnInjected() {
    // The search starts at the parent, so a UiObjectView on this object itself does not count. The
    // nearest one found becomes the parent of the error pop-ups, which keeps them outside this
    // panel when Close deactivates it.
    for (engine::scene::GameObject* object = GetGameObject().GetParent(); object;
         object = object->GetParent()) {
        if (object->GetComponent<UiObjectView>()) {
            _parentCanvas = object;
            return;
        }
    }
}

void RequirementsComponent::OnDisable() {
    DestroyRows();
}

void RequirementsComponent::Initialize(std::shared_ptr<const NpcBasicData> data) {
    GetGameObject().SetActive(true);
    _selectedNpcData = std::move(data);
    // Initialize can run again while the panel is open, so the previous companion's rows go first.
    DestroyRows();
    // With null data the panel stays open without rows, and a later Unlock ends in the error
    // branch of TryUnlock.
    if (!_selectedNpcData) {
        return;
    }
    for (const NpcUnlockableCriteria& criterion : _selectedNpcData->NpcUnlockableCriteria) {
        auto& slot = InstantiateWithComponent<RequirementsSlot>(GetScene(), _requirementsSlot,
                                                                _requirementsLayout.Get());
        // Starts empty for each criterion; if the lookup leaves it empty, the slot hides its
        // picture.
        engine::ui::SpriteHandle icon;
        _iconDatabase.TryGetCriteriaIcon(criterion.Criteria, icon);
        slot.Initialize(criterion.GetRequirementText(), icon);
        _rows.emplace_back(slot);
    }
}

void RequirementsComponent::Unlock() {
    TryUnlock(this).Forget();
}

void RequirementsComponent::Close() {
    GetGameObject().SetActive(false);
}

engine::Task<void> RequirementsComponent::TryUnlock(engine::scene::Handle<RequirementsComponent> self) {
    if (self->_waitingForResponse) {
        co_return;
    }
    // Set before the first co_await, so a second press finds it and returns.
    self->_waitingForResponse = true;
    self->SetWaitViewActive(true);
    // This copy keeps the data alive and fixed for the whole unlock, even if Initialize selects
    // another companion during the wait.
    const std::shared_ptr<const NpcBasicData> data = self->_selectedNpcData;
    NpcUnlockableServices& services = *self->_npcUnlockableServices;
    if (!data) {
        engine::Log::Error("selectedNpcData returned null");
        self->_waitingForResponse = false;
        self->SetWaitViewActive(false);
        self->Close();
        co_return;
    }
    // Stops only when both tests fail: a companion that is already unlocked goes on to the service
    // even if its price cannot be met.
    if (!services.CanLocallyUnlock(data->NpcUnlockableCriteria) && !services.IsNpcUnlocked(*data)) {
        self->ShowErrorPopUp(self->_texts.HeaderUnlockError, self->_texts.DescriptionUnlockError, false);
        self->_waitingForResponse = false;
        self->SetWaitViewActive(false);
        self->Close();
        co_return;
    }

    engine::Task<bool> call = services.TryUnlockNpc(data, false);
    // The mark lasts as long as the call, not the wait below.
    ReleaseWhenCallEnds(self, call).Forget();
    bool unlocked = false;
    std::exception_ptr failure;
    try {
        unlocked = co_await engine::Timeout(call, UnlockTimeoutSeconds);
    } catch (const engine::OperationCanceledException&) {
        throw; // the scene ends
    } catch (...) {
        // Other failures, the time limit among them, are kept so that the wait view and the panel
        // are put away before the rethrow.
        failure = std::current_exception();
    }
    // The component can be destroyed during the wait, so the handle is tested before any member is
    // touched.
    if (!self) {
        co_return;
    }
    // After a timeout the call is still running and the flag stays set. For a call of 40 s the
    // panel closes at 30 s and ReleaseWhenCallEnds clears the flag at 40 s. For a finished call,
    // clearing it here avoids depending on which coroutine resumes first.
    if (call.IsCompleted()) {
        self->_waitingForResponse = false;
    }
    self->SetWaitViewActive(false);
    self->Close();
    if (failure) {
        engine::Log::Error("The companion unlock did not end: {0}", engine::DescribeException(failure));
        std::rethrow_exception(failure);
    }
    if (unlocked) {
        engine::Log::Info("Npc Unlock Successful");
    } else {
        self->ShowErrorPopUp(self->_texts.HeaderBackendError, self->_texts.DescriptionBackendError, true);
    }
}

engine::Task<void>
RequirementsComponent::ReleaseWhenCallEnds(engine::scene::Handle<RequirementsComponent> self,
                                           engine::Task<bool> call) {
    try {
        co_await call;
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (...) {
        // The unlock itself reports the failure.
    }
    if (self) {
        self->_waitingForResponse = false;
    }
}

void RequirementsComponent::ShowErrorPopUp(const std::string& header, const std::string& description,
                                           bool tryAgain) {
    auto& handler = InstantiateWithComponent<ErrorPopUpHandler>(GetScene(), _errorPopUp, _parentCanvas.Get());
    handler.Intialize(header, description,
                      tryAgain ? ErrorPopUpHandler::TryAgainSetting::On
                               : ErrorPopUpHandler::TryAgainSetting::Off);
    if (tryAgain) {
        // The pop-up is not a child of this component, so its handler holds a handle instead of
        // this. A retry reads _selectedNpcData afresh and thus unlocks the companion set last.
        engine::scene::Handle<RequirementsComponent> self(this);
        handler.OnTryAgainEvent().Subscribe([self](ErrorPopUpHandler*, const engine::EmptyArgs&) {
            if (self) {
                TryUnlock(self).Forget();
            }
        });
    }
}

void RequirementsComponent::SetWaitViewActive(bool active) {
    if (engine::scene::GameObject* view = _waitingForResponseView.Get()) {
        view->SetActive(active);
    }
}

void RequirementsComponent::DestroyRows() {
    for (const auto& row : _rows) {
        if (RequirementsSlot* slot = row.Get()) {
            GetScene().Destroy(slot->GetGameObject());
        }
    }
    _rows.clear();
}

} // namespace game
