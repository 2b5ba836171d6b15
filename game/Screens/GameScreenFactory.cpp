/*
 * Turns a kind name into a new screen object. Two fixed tables pair names with makers, one for
 * screens built without arguments and one for those taking UiObjectViewArgs, and a process-wide
 * list holds what live ScopedKind objects add. Create and CreateWithViewArgs look in that list
 * first, then in their own table, and throw when neither has the name; the IsKnown checks take the
 * same path without making a screen. A name may be known in one form but not the other:
 * ShopGameScreen is in both tables, InventoryGameScreen just in the first.
 */
#include "game/Screens/GameScreenFactory.h"

#include "game/Screens/ActivitiesGameScreen.h"
#include "game/Screens/AiLiveTalkGameScreen.h"
#include "game/Screens/AiNpcChatGameScreen.h"
#include "game/Screens/CaringGameScreen.h"
#include "game/Screens/DecorationEditGameScreen.h"
#include "game/Screens/InventoryGameScreen.h"
#include "game/Screens/MainMenuGameScreen.h"
#include "game/Screens/MemoriesGameScreen.h"
#include "game/Screens/RewardsGameScreen.h"
#include "game/Screens/SettingsGameScreen.h"
#include "game/Screens/ShopGameScreen.h"
#include "game/Screens/SocialGameScreen.h"
#include "game/Screens/UnavailableGameScreen.h"
#include "game/Screens/UserAuthenticationGameScreen.h"
#include "game/Screens/UserEmailSignInGameScreen.h"
#include "game/Screens/UserEmailSignUpGameScreen.h"
#include "game/Screens/UserInitialOnboardingGameScreen.h"
#include "game/Screens/UserNameSelectGameScreen.h"
#include "game/Screens/UserOnboardingGameScreen.h"

#include <stdexcept>
#include <utility>

namespace game {

namespace {

using Maker = std::shared_ptr<GameScreen> (*)();

// Gives every screen class a plain function of the one Maker signature, so that unrelated
// constructors fit into a single table.
template <class T> std::shared_ptr<GameScreen> Make() {
    return std::make_shared<T>();
}

// Every kind with a parameterless form, by name.
const std::vector<std::pair<std::string_view, Maker>>& Kinds() {
    // Built on the first call and kept for the rest of the run. The keys are views of string
    // literals, so they stay valid. A class added here must be default-constructible, or its Make
    // does not compile.
    static const std::vector<std::pair<std::string_view, Maker>> kinds = {
        {"UserInitialOnboardingGameScreen", &Make<UserInitialOnboardingGameScreen>},
        {"UserAuthenticationGameScreen", &Make<UserAuthenticationGameScreen>},
        {"UserEmailSignInGameScreen", &Make<UserEmailSignInGameScreen>},
        {"UserEmailSignUpGameScreen", &Make<UserEmailSignUpGameScreen>},
        {"UserNameSelectGameScreen", &Make<UserNameSelectGameScreen>},
        {"UserOnboardingGameScreen", &Make<UserOnboardingGameScreen>},
        {"AiNpcChatGameScreen", &Make<AiNpcChatGameScreen>},
        {"AiLiveTalkGameScreen", &Make<AiLiveTalkGameScreen>},
        {"ActivitiesGameScreen", &Make<ActivitiesGameScreen>},
        {"MainMenuGameScreen", &Make<MainMenuGameScreen>},
        {"InventoryGameScreen", &Make<InventoryGameScreen>},
        {"SettingsGameScreen", &Make<SettingsGameScreen>},
        {"MemoriesGameScreen", &Make<MemoriesGameScreen>},
        {"RewardsGameScreen", &Make<RewardsGameScreen>},
        {"ShopGameScreen", &Make<ShopGameScreen>},
        {"SocialGameScreen", &Make<SocialGameScreen>},
        {"CaringGameScreen", &Make<CaringGameScreen>},
        {"DecorationEditGameScreen", &Make<DecorationEditGameScreen>},
    };
    return kinds;
}

Maker Find(std::string_view kindName) {
    for (const auto& [name, maker] : Kinds()) {
        if (name == kindName) {
            return maker;
        }
    }
    // The match is exact and case-sensitive; null lets the callers choose between throwing and
    // answering false.
    return nullptr;
}

using ViewArgsMaker = std::shared_ptr<GameScreen> (*)(const UiObjectViewArgs&);

template <class T> std::shared_ptr<GameScreen> MakeWithViewArgs(const UiObjectViewArgs& args) {
    return std::make_shared<T>(args);
}

// Every kind with a form taking UiObjectViewArgs, by name.
const std::vector<std::pair<std::string_view, ViewArgsMaker>>& ViewArgsKinds() {
    static const std::vector<std::pair<std::string_view, ViewArgsMaker>> kinds = {
        {"RewardsGameScreen", &MakeWithViewArgs<RewardsGameScreen>},
        {"ShopGameScreen", &MakeWithViewArgs<ShopGameScreen>},
    };
    return kinds;
}

ViewArgsMaker FindWithViewArgs(std::string_view kindName) {
    for (const auto& [name, maker] : ViewArgsKinds()) {
        if (name == kindName) {
            return maker;
        }
    }
    return nullptr;
}

// Id tells entries apart when several share a name.
struct ScopedEntry {
    std::uint64_t Id;
    std::string Name;
    std::function<std::shared_ptr<GameScreen>()> Make;
    std::function<std::shared_ptr<GameScreen>(const UiObjectViewArgs&)> MakeWithViewArgs;
};

// A function-local static, so a ScopedKind created during static initialization already finds the
// list built, and the list outlives it.
std::vector<ScopedEntry>& ScopedKinds() {
    static std::vector<ScopedEntry> kinds;
    return kinds;
}

// The returned pointer goes into the vector, so it holds only until the next ScopedKind is created
// or destroyed.
const ScopedEntry* FindScoped(std::string_view kindName, bool withViewArgs) {
    const auto& kinds = ScopedKinds();
    // Searches from the newest entry back, so of two entries with one name the later wins, and the
    // earlier is found again once the later is gone. An entry without the wanted form is passed
    // over: one with just Make set leaves CreateWithViewArgs to reach an older entry or the
    // built-in table.
    for (auto it = kinds.rbegin(); it != kinds.rend(); ++it) {
        if (it->Name == kindName &&
            (withViewArgs ? static_cast<bool>(it->MakeWithViewArgs) : static_cast<bool>(it->Make))) {
            return &*it;
        }
    }
    return nullptr;
}

} // namespace

std::shared_ptr<GameScreen> GameScreenFactory::Create(std::string_view kindName) {
    if (const ScopedEntry* scoped = FindScoped(kindName, false)) {
        return scoped->Make();
    }
    if (Maker maker = Find(kindName)) {
        return maker();
    }
    throw std::invalid_argument("Unknown GameScreen kind `" + std::string(kindName) + "`");
}

bool GameScreenFactory::IsKnown(std::string_view kindName) {
    return FindScoped(kindName, false) != nullptr || Find(kindName) != nullptr;
}

std::shared_ptr<GameScreen> GameScreenFactory::CreateOrUnavailable(std::string_view kindName) {
    if (IsKnown(kindName)) {
        return Create(kindName);
    }
    return std::make_shared<UnavailableGameScreen>(std::string(kindName));
}

// Lists the parameterless table in its own order; names added through ScopedKind are not included,
// though IsKnown accepts them.
std::vector<std::string> GameScreenFactory::KnownKinds() {
    std::vector<std::string> names;
    for (const auto& entry : Kinds()) {
        names.emplace_back(entry.first);
    }
    return names;
}

std::shared_ptr<GameScreen> GameScreenFactory::CreateWithViewArgs(std::string_view kindName,
                                                                  const UiObjectViewArgs& args) {
    if (const ScopedEntry* scoped = FindScoped(kindName, true)) {
        return scoped->MakeWithViewArgs(args);
    }
    if (ViewArgsMaker maker = FindWithViewArgs(kindName)) {
        return maker(args);
    }
    throw std::invalid_argument("Unknown GameScreen kind with UiObjectViewArgs `" + std::string(kindName) +
                                "`");
}

bool GameScreenFactory::IsKnownWithViewArgs(std::string_view kindName) {
    return FindScoped(kindName, true) != nullptr || FindWithViewArgs(kindName) != nullptr;
}

std::shared_ptr<GameScreen> GameScreenFactory::CreateStartingScreen() {
    // Goes through Create, so a ScopedKind with this name replaces the starting screen too.
    return Create("UserInitialOnboardingGameScreen");
}

GameScreenFactory::ScopedKind::ScopedKind(
    std::string kindName, std::function<std::shared_ptr<GameScreen>()> make,
    std::function<std::shared_ptr<GameScreen>(const UiObjectViewArgs&)> makeWithViewArgs) {
    static std::uint64_t nextId = 1;
    _id = nextId++;
    ScopedKinds().push_back({_id, std::move(kindName), std::move(make), std::move(makeWithViewArgs)});
}

GameScreenFactory::ScopedKind::~ScopedKind() {
    // Removes by id rather than by name or position, so ScopedKind objects may be destroyed in any
    // order and same-named entries survive.
    std::erase_if(ScopedKinds(), [this](const ScopedEntry& entry) { return entry.Id == _id; });
}

} // namespace game
