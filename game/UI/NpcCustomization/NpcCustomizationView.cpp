/*
 * Fills the outfit grid asynchronously and passes taps on to the customization services. FillGrid
 * removes the old tiles, cancels the previous filling and starts one CreateSelectionView per owned
 * id; a tile joins when its asset arrives, so tiles stand in the order their loads finish. The
 * cancellation token separates one filling from the next. A tap comes back through
 * OnCustomizationSelected, which updates the rings and then equips the item. Inject has to run
 * before any filling.
 */
#include "game/UI/NpcCustomization/NpcCustomizationView.h"

#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"
#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/NpcVisual/Customization/NpcCustomizationServices.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/Helpers/GameScreenHelper.h"
#include "game/UnlockableSystem/UnlockedIdsProvider.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace game {

const std::map<UnlockableCategory, CustomizationType>& NpcCustomizationView::ConversionDictionary() {
    static const std::map<UnlockableCategory, CustomizationType> map{
        {UnlockableCategory::Hat, CustomizationType::Hat},
        {UnlockableCategory::Top, CustomizationType::Top},
        {UnlockableCategory::Bottom, CustomizationType::Bottom},
        {UnlockableCategory::FullBody, CustomizationType::FullBody},
        {UnlockableCategory::Shoes, CustomizationType::Shoes},
    };
    return map;
}

void NpcCustomizationView::SetCategoryButtons(
    const std::vector<CustomizationListCategoryButton*>& categoryButtons) {
    _categoryButtons.assign(categoryButtons.begin(), categoryButtons.end());
}

void NpcCustomizationView::Inject(engine::di::Injector& injector) {
    _container = &injector.GetContainer();
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _npcCustomizationServices = injector.Resolve<NpcCustomizationServices>();
    _npcCollectionDataProvider = injector.Resolve<NpcCollectionDataProvider>();
    _unlockedIdsProvider = injector.Resolve<UnlockedIdsProvider>();
    _unlockableLoader = injector.Resolve<IUnlockableLoader>();
    _gameScreenController = injector.Resolve<GameScreenController>();
    _gameScreenHelper = injector.Resolve<GameScreenHelper>();
}

void NpcCustomizationView::OnInjected() {
    for (const auto& tab : _categoryButtons) {
        // A tab that is gone or has no button gets no subscription, though RefreshTabs still
        // paints one that merely lacks its button.
        CustomizationListCategoryButton* button = tab.Get();
        if (!button || !button->GetButton()) {
            continue;
        }
        // The category is copied into the handler, so a tab has to be given its type before
        // injection; a later SetParts does not change what its tap opens.
        const UnlockableCategory category = button->GetUnlockableType();
        _tabClicks.push_back(button->GetButton()->Clicked().Subscribe(
            [this, category](engine::ui::Button*, const engine::EmptyArgs&) {
                SwitchDisplayedCategory(category);
            }));
    }
    if (engine::ui::Button* continueButton = _continueButton.Get()) {
        _continueClicked = continueButton->Clicked().Subscribe(
            [this](engine::ui::Button*, const engine::EmptyArgs&) { ContinuePressed(); });
    }
    _currentCategory = UnlockableCategory::Hat;
    FillGrid();
    RefreshTabs();
}

void NpcCustomizationView::OnEnable() {
    FillGrid();
}

void NpcCustomizationView::OnDestroy() {
    // Loads still under way see the cancellation when they resume and add no tile.
    if (_spriteLoadingTokenSource) {
        _spriteLoadingTokenSource->Cancel();
        _spriteLoadingTokenSource.reset();
    }
    _tabClicks.clear();
    _continueClicked.Disconnect();
    _selections.clear();
}

void NpcCustomizationView::SwitchDisplayedCategory(UnlockableCategory category) {
    if (category == _currentCategory) {
        return;
    }
    // The category is set first because RefreshTabs and FillGrid both read it.
    _currentCategory = category;
    RefreshTabs();
    FillGrid();
}

void NpcCustomizationView::RefreshTabs() {
    for (const auto& tab : _categoryButtons) {
        if (CustomizationListCategoryButton* button = tab.Get()) {
            button->SetSelected(button->GetUnlockableType() == _currentCategory);
        }
    }
}

void NpcCustomizationView::FillGrid() {
    if (engine::scene::GameObject* parent = _selectionParent.Get()) {
        // Counting down keeps the remaining indices valid if a child leaves the list at once. With
        // three children i runs 2, 1, 0; with none the body is skipped.
        for (std::size_t i = parent->GetChildCount(); i-- > 0;) {
            engine::scene::GameObject& child = parent->GetChild(i);
            if (!child.IsDestroying()) {
                // Hidden first, so that an old tile does not show beside the new ones while its
                // destruction is pending.
                child.SetActive(false);
                GetScene().Destroy(child);
            }
        }
    }
    // Coroutines of the previous filling hold the old source's token, so it is cancelled before a
    // new source replaces it.
    if (_spriteLoadingTokenSource) {
        _spriteLoadingTokenSource->Cancel();
    }
    _spriteLoadingTokenSource = std::make_unique<engine::CancellationTokenSource>();
    _allSelectionViews.clear();
    _selections.clear();
    // The clean-up above has already run, so an unloaded item list gives an empty grid, not the
    // previous category's tiles.
    if (!_unlockableLoader->IsUnlockablesLoaded()) {
        return; // nothing to list yet; the next enabling fills the grid
    }
    const std::string npcId = _npcSelectionServices->GetSelectedNpcId();
    const NpcCustomizationData outfit = _npcCustomizationServices->GetNpcCustomizationData(npcId);
    const std::vector<UnlockableId> owned = _unlockedIdsProvider->GetAllOwnedInCategory(_currentCategory);

    // Gets a value only when the category has a slot and the outfit has an entry for it.
    UnlockableId worn;
    const auto slot = ConversionDictionary().find(_currentCategory);
    if (slot != ConversionDictionary().end()) {
        if (const auto equipped = outfit.EquippedUnlockables.find(slot->second);
            equipped != outfit.EquippedUnlockables.end()) {
            worn = equipped->second.HasValue() ? equipped->second : UnlockableId::None;
        }
    }
    for (const UnlockableId& id : owned) {
        CreateSelectionView(id, npcId, worn, _spriteLoadingTokenSource->Token()).Forget();
    }
}

// Arguments are taken by value because the coroutine can outlive the FillGrid call whose locals
// they come from.
engine::Task<void> NpcCustomizationView::CreateSelectionView(UnlockableId id, std::string npcId,
                                                             UnlockableId worn,
                                                             engine::CancellationToken filling) {
    std::shared_ptr<ExclusiveUnlockableBase> asset;
    std::exception_ptr error;
    try {
        asset = co_await _unlockableLoader->LoadUnlockable<ExclusiveUnlockableBase>(id, filling);
    } catch (const engine::OperationCanceledException&) {
        co_return; // a later filling, or the view's end
    } catch (...) {
        // A failed load costs only its own tile: it is logged below, and the other items'
        // coroutines go on.
        error = std::current_exception();
    }
    if (error) {
        engine::Log::Error("Could not load the outfit item {0}: {1}", id.ToString(),
                           engine::DescribeException(error));
        co_return;
    }
    if (!asset) {
        co_return;
    }
    // An empty list admits every companion. With the list {a, b} and npcId c, find returns end()
    // and the item is given back.
    const auto& allowed = asset->NpcIdAvailableList;
    // Cancellation can also arrive once the load has succeeded. A reference is held by then, so
    // each early exit from here on has to return it.
    if (filling.IsCancellationRequested() ||
        (!allowed.empty() && std::find(allowed.begin(), allowed.end(), npcId) == allowed.end())) {
        _unlockableLoader->UnloadUnlockable(id);
        co_return;
    }
    engine::scene::GameObject& object =
        _container->InstantiateTemplate(_selectionTemplate, _selectionParent.Get());
    auto* tile = object.GetComponent<NpcCustomizationSelectionView>();
    // Setup has not taken the reference yet, so it is returned here before the throw.
    if (!tile) {
        _unlockableLoader->UnloadUnlockable(id);
        GetScene().Destroy(object);
        throw std::logic_error(engine::Format(
            "The outfit tile template `{0}` has no NpcCustomizationSelectionView", _selectionTemplate));
    }
    // From here the tile owns the reference. _currentCategory is still the category this item was
    // listed for, because switching tabs cancels the filling and the check above would have ended
    // it.
    tile->Setup(asset, _currentCategory == UnlockableCategory::Hat);
    _selections.push_back(
        tile->CustomizationSelectedEvent().Subscribe(this, &NpcCustomizationView::OnCustomizationSelected));
    // A hat tile flips its ring, so it must reach this call with the ring hidden; otherwise the
    // worn hat would lose its mark.
    if (worn.IsValid()) {
        tile->ToggleSelection(worn);
    }
    _allSelectionViews.emplace_back(tile);
}

void NpcCustomizationView::OnCustomizationSelected(NpcCustomizationSelectionView*, const UnlockableId& id) {
    // Every tile gets the tapped id, not just the sender: tapping top B while A is ringed shows
    // B's ring and hides A's.
    for (NpcCustomizationSelectionView* tile : GetSelectionViews()) {
        tile->ToggleSelection(id);
    }
    std::string npcId;
    if (!_npcCollectionDataProvider->TryGetSelectedNpcId(npcId)) {
        engine::Log::Warning("No companion is saved as selected: {0} is not put on", id.ToString());
        return;
    }
    _npcCustomizationServices->SetCustomization(npcId, id);
}

void NpcCustomizationView::ContinuePressed() {
    std::string npcId;
    // Without a saved companion no default outfit is stored, but the next screen still opens.
    if (_npcCollectionDataProvider->TryGetSelectedNpcId(npcId)) {
        _npcCustomizationServices->SaveDefaultCustomizationsIfNoDataExistsForNpc(npcId);
    }
    _gameScreenController->ShowGameScreen(_gameScreenHelper->GetPostCustomizationGameScreen());
}

std::vector<NpcCustomizationSelectionView*> NpcCustomizationView::GetSelectionViews() const {
    std::vector<NpcCustomizationSelectionView*> views;
    for (const auto& handle : _allSelectionViews) {
        // Destroyed tiles come back as null handles, while those awaiting destruction are still
        // reachable; both are left out.
        if (NpcCustomizationSelectionView* view = handle.Get();
            view && !view->GetGameObject().IsDestroying()) {
            views.push_back(view);
        }
    }
    return views;
}

} // namespace game
