/*
 * Runs a tabbed item grid in which one load at a time owns the slots. A tab switch or
 * InitializeView starts LoadCategory, which cancels the load before it, empties the grid, shows
 * the loading text, awaits the provider and then builds slots from its answer. The cancellation
 * source in _load decides which run may still touch the view: after the await a run checks its own
 * token and leaves quietly if it was replaced. Slots report taps through ItemSelected, and
 * RefreshTabs and DestroySlots both forget the selection.
 */
#include "game/UI/ItemList/ItemListView.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/Tutorial/TutorialEventsListener.h"
#include "game/UI/ItemList/ItemListCategoryButton.h"
#include "game/UI/ItemList/ItemListSlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

namespace game {

namespace {

// DotPeriod is twice DotHalfCycle, so the wave rises for 0.3 s and falls for 0.3 s. With a longer
// period the clamp below would hold the dot at its dimmest for the rest.
constexpr double DotHalfCycle = 0.3;
constexpr double DotPeriod = 0.6;
constexpr double DotLag = 0.1;

double DotAlpha(double gameClock, int dot) {
    const double t = gameClock - DotLag * dot;
    double u = std::fmod(t, DotPeriod);
    // fmod keeps the sign of t, which is negative for the later dots near clock 0. Dot 1 at clock
    // 0 has t = -0.1, which becomes u = 0.5, then v = 1/3 and an alpha of about 0.47.
    if (u < 0) {
        u += DotPeriod;
    }
    const double v = (DotHalfCycle - std::abs(u - DotHalfCycle)) / DotHalfCycle;
    return 0.2 + 0.8 * std::clamp(v, 0.0, 1.0);
}

} // namespace

// Buttons are held as handles and checked at use, so one that is gone is skipped. Set them before
// injection, because OnInjected initializes just those in the list at that time.
void ItemListView::SetCategoryButtons(const std::vector<ItemListCategoryButton*>& buttons) {
    _categoryButtons.assign(buttons.begin(), buttons.end());
}

void ItemListView::Inject(engine::di::Injector& injector) {
    _tutorialEventsListener = injector.TryResolve<TutorialEventsListener>();
}

void ItemListView::OnInjected() {
    for (const auto& handle : _categoryButtons) {
        if (ItemListCategoryButton* button = handle.Get()) {
            button->InitializeButton(*this);
        }
    }
}

// Cancelling makes both coroutines stop at their next token check, before they use members of a
// destroyed view.
void ItemListView::OnDestroy() {
    if (_load) {
        _load->Cancel();
    }
    if (_loadingAnimation) {
        _loadingAnimation->Cancel();
    }
}

std::vector<ItemListSlot*> ItemListView::Slots() const {
    std::vector<ItemListSlot*> slots;
    for (const auto& handle : _slots) {
        if (ItemListSlot* slot = handle.Get()) {
            slots.push_back(slot);
        }
    }
    return slots;
}

void ItemListView::InitializeView() {
    if (!_provider) {
        return;
    }
    RefreshTabs();
    LoadCategory(_currentCategory).Forget();
    _provider->SwitchCategory(_currentCategory);
}

// The current category changes first, because RefreshTabs compares the buttons with it. Without a
// provider the tabs and the tutorial still follow the switch, but nothing is loaded.
void ItemListView::SwitchDisplayedCategory(const std::string& newCategory) {
    if (newCategory == _currentCategory) {
        return;
    }
    _currentCategory = newCategory;
    RefreshTabs();
    if (_provider) {
        LoadCategory(newCategory).Forget();
    }
    if (_tutorialEventsListener) {
        _tutorialEventsListener->OnShopCategorySwitched(newCategory);
    }
    if (_provider) {
        _provider->SwitchCategory(newCategory);
    }
}

void ItemListView::RefreshTabs() {
    for (const auto& handle : _categoryButtons) {
        if (ItemListCategoryButton* button = handle.Get()) {
            if (button->ItemCategory() == _currentCategory) {
                button->SetSelected();
            } else {
                button->SetDeselected();
            }
        }
    }
    _selectedSlot = nullptr;
}

// The old slot is deselected before the new one is selected, so tapping the selected slot again
// leaves it selected.
void ItemListView::ItemSelected(const std::string& itemReferenceId, ItemListSlot& slot) {
    ItemSelectedArgs args{itemReferenceId};
    _itemSelectedEvent.Raise(this, args);
    if (ItemListSlot* previous = _selectedSlot.Get()) {
        previous->SetSelectedView(false);
    }
    _selectedSlot = &slot;
    slot.SetSelectedView(true);
}

// The category is taken by value because the coroutine still needs it after the await, when the
// caller's string may have changed.
engine::Task<void> ItemListView::LoadCategory(std::string category) {
    if (_load) {
        _load->Cancel();
    }
    _load = std::make_unique<engine::CancellationTokenSource>();
    // A local copy of the token lets this run see its own cancellation even after a newer load has
    // put another source in _load.
    engine::CancellationToken token = _load->Token();
    DestroySlots();
    ShowLoading();

    std::vector<ItemDisplayOptions> options;
    try {
        engine::Task<std::vector<ItemDisplayOptions>> list = _provider->GetItemList(category, token);
        options = co_await list;
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (...) {
        // A replaced load that fails must not hide the loading text or reset _load, since both now
        // belong to the newer load.
        if (token.IsCancellationRequested()) {
            co_return;
        }
        // A failed source leaves the grid empty rather than loading for ever.
        engine::Log::Exception(std::current_exception());
        HideLoading();
        _load.reset();
        co_return;
    }
    if (token.IsCancellationRequested()) {
        co_return; // replaced by a newer load, or the view is gone
    }
    HideLoading();
    engine::scene::GameObject* content = _inventorySlotContent.Get();
    ItemsLoadedArgs loaded{category, {}};
    for (const ItemDisplayOptions& option : options) {
        // Without a parent or a prefab no slots are made, but the loaded event is still raised
        // with an empty list.
        if (!content || _itemListSlotPrefab.empty()) {
            break;
        }
        engine::scene::GameObject& created = GetScene().Instantiate(_itemListSlotPrefab, content);
        ItemListSlot* slot = created.GetComponent<ItemListSlot>();
        // An instance without the slot component is removed again, so the event can carry fewer
        // slots than the provider gave options.
        if (!slot) {
            GetScene().Destroy(created);
            continue;
        }
        slot->Setup(option, *this);
        _slots.emplace_back(slot);
        loaded.Items.push_back(slot);
    }
    _itemsLoadedEvent.Raise(this, loaded);
    // A handler of the event may have started another load. That cancels this token and stores a
    // new source, which must not be destroyed here.
    if (!token.IsCancellationRequested()) {
        _load.reset();
    }
}

void ItemListView::DestroySlots() {
    for (const auto& handle : _slots) {
        if (ItemListSlot* slot = handle.Get()) {
            GetScene().Destroy(slot->GetGameObject());
        }
    }
    _slots.clear();
    _selectedSlot = nullptr;
}

void ItemListView::ShowLoading() {
    engine::ui::Label* label = _loadingScreen.Get();
    // When one load replaces another the text is already visible, so its animation runs on without
    // a restart.
    if (_loadingVisible || !label) {
        return;
    }
    label->GetGameObject().SetActive(true);
    if (_loadingAnimation) {
        _loadingAnimation->Cancel();
    }
    _loadingAnimation = std::make_unique<engine::CancellationTokenSource>();
    AnimateLoading(_loadingAnimation->Token()).Forget();
    _loadingVisible = true;
}

void ItemListView::HideLoading() {
    engine::ui::Label* label = _loadingScreen.Get();
    if (!_loadingVisible || !label) {
        return;
    }
    label->GetGameObject().SetActive(false);
    if (_loadingAnimation) {
        // The animation is cancelled before the text is cleared, so that it does not write the
        // text again.
        _loadingAnimation->Cancel();
        _loadingAnimation.reset();
    }
    label->SetText("");
    _loadingVisible = false;
}

engine::Task<void> ItemListView::AnimateLoading(engine::CancellationToken token) {
    // Past this setup the loop uses only locals and a static function, so resuming it does not
    // read the view's members.
    engine::scene::Handle<engine::ui::Label> label = _loadingScreen;
    engine::FrameLoop& loop = GetScene().GetLoop();
    while (!token.IsCancellationRequested()) {
        if (engine::ui::Label* shown = label.Get()) {
            shown->SetText(LoadingText(loop.Time().Time()));
        }
        try {
            co_await engine::NextFrame(token);
        } catch (const engine::OperationCanceledException&) {
            if (!token.IsCancellationRequested()) {
                throw; // the scene ended
            }
        }
    }
}

std::string ItemListView::AlphaHex(double alpha) {
    // The clamp keeps the value within two digits, which with the terminator fill the
    // three-character buffer. An alpha of 0.2 gives 51, written "33".
    const double scaled = std::clamp(std::nearbyint(alpha * 255.0), 0.0, 255.0);
    char text[3];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(scaled));
    return text;
}

// At clock 0 the dots have alphas of 0.2, about 0.47 and about 0.73, so the tags read 33, 77 and
// BB.
std::string ItemListView::LoadingText(double gameClock) {
    return "Loading<alpha=#" + AlphaHex(DotAlpha(gameClock, 0)) + ">.<alpha=#" +
           AlphaHex(DotAlpha(gameClock, 1)) + ">.<alpha=#" + AlphaHex(DotAlpha(gameClock, 2)) + ">.";
}

} // namespace game
