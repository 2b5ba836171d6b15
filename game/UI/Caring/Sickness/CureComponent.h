#pragma once

#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

#include <string>
#include <utility>

namespace game {

class CaringProvider;
class GameScreenController;
class InventoryProvider;
class NpcCureActionEndpoint;
class NpcSelectionServices;

// The cure button: shown while the selected companion is sick, it spends one cure item and asks the
// backend to cure the companion it was pressed for. Without a cure item the shop opens on its care page.
// A refusal or a failed call gives the item back and offers to try again in the error pop-up.
class CureComponent : public engine::scene::Component {
public:
    static constexpr const char* ShopGameScreenKind = "ShopGameScreen";
    static constexpr const char* CareShopPage = "Care";

    // Scene values: the cure item's template id, the button, the error pop-up template and its texts.
    void SetCure(std::string itemId) { _cure = std::move(itemId); }
    void SetCureButton(engine::ui::Button* button) { _cureButton = button; }
    void SetErrorPopUp(std::string templateName) { _errorPopUp = std::move(templateName); }
    void SetHeader(std::string header) { _header = std::move(header); }
    void SetDescription(std::string description) { _description = std::move(description); }

    // (Spelled so.) Shows the component as the sickness says and makes the button interactable.
    void Intialize();
    // With true the component is shown exactly while the selected companion is sick; with false hidden.
    void SetViewState(bool isActive);
    engine::Task<void> TryCure();

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;

private:
    void SetButtonInteractable(bool interactable);
    void ShowErrorPopUp();

    std::string _cure;
    engine::scene::Handle<engine::ui::Button> _cureButton;
    std::string _errorPopUp;
    std::string _header;
    std::string _description;
    engine::scene::Handle<engine::scene::GameObject> _parentCanvas;
    // A cure's call is running: the button stays off whatever initialises the view meanwhile.
    bool _curePending = false;

    CaringProvider* _caringProvider = nullptr;
    InventoryProvider* _inventoryProvider = nullptr;
    NpcSelectionServices* _npcSelectionServices = nullptr;
    NpcCureActionEndpoint* _npcCureActionEndpoint = nullptr;
    GameScreenController* _gameScreenController = nullptr;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _clicked;
};

} // namespace game
