#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "game/NpcVisual/Customization/CustomizationType.h"
#include "game/NpcVisual/Customization/NpcCustomizationData.h"
#include "game/UI/NpcCustomization/CustomizationListCategoryButton.h"
#include "game/UI/NpcCustomization/NpcCustomizationSelectionView.h"
#include "game/UnlockableSystem/UnlockableCategory.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::di {
class Container;
}

namespace game {

class GameScreenController;
class GameScreenHelper;
class NpcCollectionDataProvider;
class NpcCustomizationServices;
class NpcSelectionServices;
class UnlockedIdsProvider;

// The outfit screen: one tab per clothing category and, in the current tab, one tile per owned item the
// selected companion may wear. A tap equips the item at once (the worn hat comes off); Continue saves a
// default outfit that was never saved and moves on. Every enabling and every tab switch fills the grid
// again; the tiles of an earlier filling whose items are still loading never join the grid.
class NpcCustomizationView : public engine::scene::Component {
public:
    // Authored: the tile template (its root holds an NpcCustomizationSelectionView), the grid, the tabs
    // and the Continue button.
    void SetSelectionTemplate(std::string selectionTemplate) {
        _selectionTemplate = std::move(selectionTemplate);
    }
    void SetSelectionParent(engine::scene::GameObject* selectionParent) {
        _selectionParent = selectionParent;
    }
    void SetCategoryButtons(const std::vector<CustomizationListCategoryButton*>& categoryButtons);
    void SetContinueButton(engine::ui::Button* continueButton) { _continueButton = continueButton; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SwitchDisplayedCategory(UnlockableCategory category);
    void ContinuePressed();

    UnlockableCategory GetCurrentCategory() const { return _currentCategory; }
    // The tiles of the current filling, in the order they joined the grid.
    std::vector<NpcCustomizationSelectionView*> GetSelectionViews() const;

    // The fixed category-to-slot map of the tabs.
    static const std::map<UnlockableCategory, CustomizationType>& ConversionDictionary();

private:
    void RefreshTabs();
    void FillGrid();
    engine::Task<void> CreateSelectionView(UnlockableId id, std::string npcId, UnlockableId worn,
                                           engine::CancellationToken filling);
    void OnCustomizationSelected(NpcCustomizationSelectionView* sender, const UnlockableId& id);

    std::string _selectionTemplate;
    engine::scene::Handle<engine::scene::GameObject> _selectionParent;
    std::vector<engine::scene::Handle<CustomizationListCategoryButton>> _categoryButtons;
    engine::scene::Handle<engine::ui::Button> _continueButton;

    std::vector<engine::scene::Handle<NpcCustomizationSelectionView>> _allSelectionViews;
    UnlockableCategory _currentCategory = UnlockableCategory::Hat;
    std::unique_ptr<engine::CancellationTokenSource> _spriteLoadingTokenSource;

    engine::di::Container* _container = nullptr;
    NpcSelectionServices* _npcSelectionServices = nullptr;
    NpcCustomizationServices* _npcCustomizationServices = nullptr;
    NpcCollectionDataProvider* _npcCollectionDataProvider = nullptr;
    UnlockedIdsProvider* _unlockedIdsProvider = nullptr;
    IUnlockableLoader* _unlockableLoader = nullptr;
    GameScreenController* _gameScreenController = nullptr;
    GameScreenHelper* _gameScreenHelper = nullptr;

    std::vector<engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection> _tabClicks;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _continueClicked;
    std::vector<NpcCustomizationSelectionView::SelectedEvent::ScopedConnection> _selections;
};

} // namespace game
