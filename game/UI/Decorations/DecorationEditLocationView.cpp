/*
 * Edits one slot through the location services: arrow steps and colour picks either write a
 * pending change or discard it, then raise an event telling whether there is something to save.
 * Show has to come first, because it loads the choices, the current index and the starting state
 * that both kinds of edit compare against. Colour buttons are rebuilt on opening and after each
 * step, but not after a colour pick, which leaves the decoration as it is.
 */
#include "game/UI/Decorations/DecorationEditLocationView.h"

#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"
#include "game/UI/Decorations/DecorationColorChoiceView.h"
#include "game/WorldVisuals/Decorations/DecorationChoicesProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocation.h"
#include "game/WorldVisuals/Decorations/DecorationLocationDataProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocationProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocationServices.h"

#include <algorithm>
#include <stdexcept>

namespace game {

namespace {

// Returns -1 for an id that is not in the list, so a decoration outside the choices can still be
// shown and stepped away from.
int IndexOf(const std::vector<UnlockableId>& ids, const std::string& id) {
    const auto found = std::find(ids.begin(), ids.end(), UnlockableId(id));
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

} // namespace

void DecorationEditLocationView::SetColorTemplate(std::string templateName,
                                                  engine::scene::GameObject* colorParent) {
    _colorTemplate = std::move(templateName);
    _colorParent = colorParent;
}

void DecorationEditLocationView::Inject(engine::di::Injector& injector) {
    _container = &injector.GetContainer();
    _decorationLocationServices = injector.Resolve<DecorationLocationServices>();
    _decorationLocationDataProvider = injector.Resolve<DecorationLocationDataProvider>();
    _decorationChoicesProvider = injector.Resolve<DecorationChoicesProvider>();
    _decorationLocationProvider = injector.Resolve<DecorationLocationProvider>();
}

void DecorationEditLocationView::Show(const std::string& decorationLocationId) {
    GetGameObject().SetActive(true);
    _currentDecorationLocationId = decorationLocationId;
    const DecorationLocationData record =
        _decorationLocationDataProvider->GetLocationData(decorationLocationId);
    // An unknown slot gets an empty list of choices, which makes both indexes -1 and turns
    // stepping into a no-op.
    const DecorationLocation* slot = _decorationLocationProvider->GetDecorationLocation(decorationLocationId);
    _currentDecorationChoices =
        slot ? _decorationChoicesProvider->GetDecorationCategoryChoices(slot->GetDecorationCategory())
             : std::vector<UnlockableId>();
    _choiceIndex = IndexOf(_currentDecorationChoices, record.DecorationObjectId);
    // The starting state is kept apart from the record shown now, so the current and original
    // indexes may already differ when the panel opens.
    const DecorationLocationData starting =
        _decorationLocationServices->TryGetIndex(decorationLocationId, record);
    _originalColorChoice = UnlockableId(starting.DecorationColorId);
    _originalDecoration = UnlockableId(starting.DecorationObjectId);
    _originalChoiceIndex = IndexOf(_currentDecorationChoices, starting.DecorationObjectId);
    ShowColors(record);
}

void DecorationEditLocationView::Hide() {
    // Only the id is cleared; the choices and indexes keep their values until the next Show
    // replaces them.
    _currentDecorationLocationId.clear();
    GetGameObject().SetActive(false);
}

void DecorationEditLocationView::NextDecoration() {
    StepDecoration(1);
}

void DecorationEditLocationView::PreviousDecoration() {
    StepDecoration(-1);
}

// Moves the index with wraparound: with three choices, a step forward from 2 gives (3 + 2 + 1) % 3
// = 0, and a step back from 0 gives 2. The change is written before the event and the colour
// rebuild, since both read the state it leaves.
void DecorationEditLocationView::StepDecoration(int step) {
    const int count = static_cast<int>(_currentDecorationChoices.size());
    // An empty list has to leave here, because the wraparound divides by count.
    if (count == 0) {
        return;
    }
    // An index of -1 (the shown decoration is not owned) steps from before the first one.
    _choiceIndex = ((count + _choiceIndex + step) % count + count) % count;
    // Returning to the starting index discards instead of writing: starting at 1 of three, the
    // steps 2, 0, 1 end with a discard. An original index of -1 can never match, as the index is
    // now 0 or more, so each step then writes.
    if (_choiceIndex == _originalChoiceIndex) {
        _decorationLocationServices->DiscardLocationChanges(_currentDecorationLocationId);
    } else {
        _decorationLocationServices->TrySetDecoration(
            _currentDecorationLocationId, _currentDecorationChoices[static_cast<std::size_t>(_choiceIndex)]);
    }
    // Being off the starting index is enough to report a change; back on it, the services decide.
    _newDecorationsSelectedEvent.Raise(
        this, NewDecorationSelectedEventArgs{_choiceIndex != _originalChoiceIndex ||
                                             _decorationLocationServices->DoDecorationDataChangesExist()});
    // Read again after the change, because the record's decoration id selects which colours are
    // offered.
    ShowColors(_decorationLocationDataProvider->GetLocationData(_currentDecorationLocationId));
}

void DecorationEditLocationView::ColorSelected(const UnlockableId& colorId) {
    const DecorationLocationData current =
        _decorationLocationDataProvider->GetLocationData(_currentDecorationLocationId);
    // Both parts must match: the starting colour picked on a different decoration is still written
    // as a change.
    if (colorId == _originalColorChoice && UnlockableId(current.DecorationObjectId) == _originalDecoration) {
        _decorationLocationServices->DiscardLocationChanges(_currentDecorationLocationId);
    } else {
        _decorationLocationServices->TrySetColor(_currentDecorationLocationId, colorId);
    }
    // Raised after the write or discard, so the services' answer already takes this pick into
    // account.
    _newDecorationsSelectedEvent.Raise(
        this, NewDecorationSelectedEventArgs{_decorationLocationServices->DoDecorationDataChangesExist() ||
                                             !(colorId == _originalColorChoice)});
}

void DecorationEditLocationView::ClearColors() {
    for (const auto& handle : _colorViews) {
        if (DecorationColorChoiceView* view = handle.Get()) {
            // Gone from the panel at once; the object goes at the end of the frame.
            view->GetGameObject().SetActive(false);
            GetScene().Destroy(view->GetGameObject());
        }
    }
    _colorViews.clear();
}

void DecorationEditLocationView::ShowColors(const DecorationLocationData& decorationLocationData) {
    ClearColors();
    // The old buttons are gone by now, so a decoration with no colour choices leaves the panel
    // without buttons.
    for (const DecorationColorChoice& choice :
         _decorationChoicesProvider->GetDecorationColorChoices(decorationLocationData.DecorationObjectId)) {
        engine::scene::GameObject& button =
            _container->InstantiateTemplate(_colorTemplate, _colorParent.Get());
        auto* view = button.GetComponent<DecorationColorChoiceView>();
        if (!view) {
            throw std::logic_error(engine::Format(
                "The colour button template `{0}` has no DecorationColorChoiceView", _colorTemplate));
        }
        view->Initialize(*this, choice);
        _colorViews.emplace_back(view);
    }
}

// Leaves out buttons that no longer exist, so the result holds no null. The pointers should not be
// kept, since the next ShowColors destroys these buttons.
std::vector<DecorationColorChoiceView*> DecorationEditLocationView::GetColorChoiceViews() const {
    std::vector<DecorationColorChoiceView*> views;
    for (const auto& handle : _colorViews) {
        if (DecorationColorChoiceView* view = handle.Get()) {
            views.push_back(view);
        }
    }
    return views;
}

} // namespace game
