/*
 * Spends a cure item locally, asks the backend for the cure and then either confirms it or gives
 * the item back. The button press and the pop-up's try-again both enter through TryCure, and
 * _curePending keeps a second call from starting while one is running. Since the component can be
 * destroyed during that call, TryCure works on local copies and returns to the component through a
 * handle. Intialize has to run before the pop-up is needed, because it finds the canvas the pop-up
 * is placed under.
 */
#include "game/UI/Caring/Sickness/CureComponent.h"

#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/Caring/CaringProvider.h"
#include "game/Endpoints/NpcCureActionEndpoint.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/UI/Common/ErrorPopUpHandler.h"
#include "game/UIControl/UiObjectView.h"
#include "game/UIControl/UiObjectViewArgs.h"

#include <exception>

namespace game {

void CureComponent::Inject(engine::di::Injector& injector) {
    _caringProvider = injector.Resolve<CaringProvider>();
    _inventoryProvider = injector.Resolve<InventoryProvider>();
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _npcCureActionEndpoint = injector.Resolve<NpcCureActionEndpoint>();
    _gameScreenController = injector.Resolve<GameScreenController>();
}

void CureComponent::OnInjected() {
    if (engine::ui::Button* button = _cureButton.Get()) {
        _clicked = button->Clicked().Subscribe(
            [this](engine::ui::Button*, const engine::EmptyArgs&) { TryCure().Forget(); });
    }
}

void CureComponent::Intialize() {
    SetViewState(true);
    UiObjectView* root = GetGameObject().GetComponentInParent<UiObjectView>(true);
    // Without a UiObjectView above it the handle stays empty, and the pop-up is then created with
    // a null parent.
    _parentCanvas = root ? &root->GetGameObject() : nullptr;
    // The view can be enabled again during a running call, and the button must not come back on
    // before the answer.
    SetButtonInteractable(!_curePending);
}

void CureComponent::SetViewState(bool isActive) {
    GetGameObject().SetActive(isActive && _caringProvider->IsNpcSick());
}

void CureComponent::SetButtonInteractable(bool interactable) {
    if (engine::ui::Button* button = _cureButton.Get()) {
        button->SetInteractable(interactable);
    }
}

// Each attempt pays for itself: with 3 cures the count drops to 2 before the call, returns to 3 on
// a refusal, and a retry deducts again.
engine::Task<void> CureComponent::TryCure() {
    if (_curePending) {
        co_return;
    }
    SetButtonInteractable(false);
    // The inventory and the item id are copied out of the component because they are needed after
    // the await, when this may no longer exist.
    InventoryProvider* inventory = _inventoryProvider;
    const std::string cure = _cure;
    // Deducting doubles as the check for owning a cure. When it fails, nothing was taken and no
    // call is made, so the shop can open without anything to undo.
    if (!inventory->TryDeductInventoryItemLocal(cure, 1)) {
        const UiObjectViewArgs args(UiElementType::Shop, CareShopPage);
        _gameScreenController->ShowGameScreen(
            GameScreenFactory::CreateWithViewArgs(ShopGameScreenKind, args));
        co_return;
    }
    CaringProvider* caring = _caringProvider;
    // The cure is for the companion it was pressed for, whatever is selected when the answer comes.
    const std::string npcId = _npcSelectionServices->GetSelectedNpcId();
    engine::scene::Handle<CureComponent> self(this);
    _curePending = true;
    bool cured = false;
    try {
        engine::Task<EndpointResult<bool>> call = _npcCureActionEndpoint->Cure(npcId);
        const EndpointResult<bool> answer = co_await call;
        // A call that went through can still carry a refusal, so both the success flag and the
        // result must be true.
        cured = answer.IsSuccessful && answer.Result;
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (...) {
        engine::Log::Exception(std::current_exception()); // a failed call is offered again like a refusal
    }
    // The outcome is booked even if the component is gone, so the companion's state and the item
    // count do not depend on the screen staying open.
    if (cured) {
        caring->CureNpc(npcId);
        engine::Log::Info("Cure Successful");
    } else {
        // Nothing was used: the backend keeps its count, so the local one goes back too.
        inventory->TryAddInventoryItemLocal(cure, 1);
    }
    CureComponent* component = self.Get();
    if (!component) {
        co_return;
    }
    // Must be cleared before the pop-up is shown, as its try-again calls TryCure, which returns at
    // once while the flag is set.
    component->_curePending = false;
    // A cure hides the component and a failure leaves it showing for another attempt.
    component->GetGameObject().SetActive(!cured);
    component->SetButtonInteractable(true);
    if (!cured) {
        component->ShowErrorPopUp();
    }
}

void CureComponent::ShowErrorPopUp() {
    ErrorPopUpHandler* handler =
        &ErrorPopUpHandler::Show(GetScene(), _errorPopUp, _parentCanvas.Get(), _header, _description,
                                 ErrorPopUpHandler::TryAgainSetting::On);
    // The pop-up is a separate object that may outlive this component, so the handler holds a
    // handle and a late press does nothing.
    engine::scene::Handle<CureComponent> self(this);
    handler->OnTryAgainEvent().Subscribe([self](ErrorPopUpHandler*, const engine::EmptyArgs&) {
        if (CureComponent* component = self.Get()) {
            component->TryCure().Forget();
        }
    });
}

} // namespace game
