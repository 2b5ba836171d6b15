#include "game/Screens/Helpers/GameScreenHelper.h"
#include "game/UserData/UserOnboardingChoiceProvider.h"
#include "tests/game/support/PlayerDataFetch.h"
#include "tests/game/support/RecordingMixpanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

// A stand-in screen that says which kind it stands for and the skip flag it was made with.
class MadeScreen : public game::GameScreen {
public:
    MadeScreen(std::string kind, std::optional<bool> canSkip) : Kind(std::move(kind)), CanSkip(canSkip) {}
    std::string Kind;
    std::optional<bool> CanSkip;
};

std::string Describe(const std::shared_ptr<game::GameScreen>& screen) {
    // A null pointer and a screen of another class both end as "none", since the cast gives null
    // for either.
    auto* made = dynamic_cast<MadeScreen*>(screen.get());
    if (!made) {
        return "none";
    }
    // An unset flag means that the factory takes none, which keeps it apart from a flag that is
    // false: "AiNpcChat" against "NpcSelect(noSkip)".
    if (!made->CanSkip) {
        return made->Kind;
    }
    return made->Kind + (*made->CanSkip ? "(canSkip)" : "(noSkip)");
}

// The flag is passed on untouched, so the text shows what the helper handed to the factory.
game::GameScreenKinds StandInKinds() {
    game::GameScreenKinds kinds;
    kinds.NpcSelect = [](bool canSkip) {
        return std::make_shared<MadeScreen>("NpcSelect", canSkip);
    };
    kinds.NpcCustomization = [](bool canSkip) {
        return std::make_shared<MadeScreen>("NpcCustomization", canSkip);
    };
    kinds.AiNpcChat = [] {
        return std::make_shared<MadeScreen>("AiNpcChat", std::nullopt);
    };
    kinds.UserOnboarding = [] {
        return std::make_shared<MadeScreen>("UserOnboarding", std::nullopt);
    };
    return kinds;
}

using Rule = std::function<std::shared_ptr<game::GameScreen>(const game::GameScreenHelper&)>;

struct FlowCase {
    const char* Name;
    Rule Call;
    bool SurveyComplete;
    const char* Expected;
};

class GameScreenHelperTest : public testsupport::PlayerDataFetchTest {
protected:
    // No container builds the provider here, so its injection step is called by hand before a test
    // uses it.
    GameScreenHelperTest() { choices.OnInjected(); }

    testsupport::RecordingMixpanel mixpanel;
    // Declared before the helper, which takes it in its constructor.
    game::UserOnboardingChoiceProvider choices{mixpanel, Provider};
    game::GameScreenHelper helper{choices, StandInKinds()};
};

} // namespace

TEST_F(GameScreenHelperTest, EachRulePicksTheNextScreenOfTheFirstRun) {
    const Rule early = [](const auto& h) {
        return h.GetEarlyOnboardingCompletedGameScreen();
    };
    const Rule completed = [](const auto& h) {
        return h.GetOnboardingCompletedGameScreen();
    };
    const Rule post = [](const auto& h) {
        return h.GetPostCustomizationGameScreen();
    };
    // Returns a rule with both flags copied into it, so they are still valid when the loop calls
    // it later.
    auto selected = [](bool showCustomization, bool canSkip) -> Rule {
        return [=](const auto& h) {
            return h.GetNpcSelectedScreen(showCustomization, canSkip);
        };
    };
    const FlowCase cases[] = {
        {"early end, survey open", early, false, "NpcSelect(noSkip)"},
        {"early end, survey done", early, true, "NpcSelect(noSkip)"},
        {"survey end", completed, false, "AiNpcChat"},
        {"after the outfit, survey open", post, false, "UserOnboarding"},
        {"after the outfit, survey done", post, true, "AiNpcChat"},
        {"returning player confirms", selected(true, false), false, "NpcCustomization(noSkip)"},
        {"outfit may skip", selected(true, true), true, "NpcCustomization(canSkip)"},
        {"new player confirms, survey open", selected(false, false), false, "UserOnboarding"},
        {"skip rule, survey open: canSkip ignored", selected(false, true), false, "UserOnboarding"},
        {"skip rule, survey done: canSkip ignored", selected(false, true), true, "AiNpcChat"},
    };
    for (const FlowCase& flow : cases) {
        // Set for each case, so no case depends on the one before it. With selected(false, true)
        // the survey state alone changes the result, from "UserOnboarding" to "AiNpcChat".
        choices.SetIsOnboardingComplete(flow.SurveyComplete);
        EXPECT_EQ(Describe(flow.Call(helper)), flow.Expected) << flow.Name;
    }
}

TEST_F(GameScreenHelperTest, TheSurveyFlagComesFromThePlayersData) {
    // The flag is not set on the provider here. It has to arrive through the fetch, or the result
    // would be "UserOnboarding".
    Fetch(R"({"IsOnboardingComplete":true})");
    EXPECT_EQ(Describe(helper.GetPostCustomizationGameScreen()), "AiNpcChat");
}

TEST_F(GameScreenHelperTest, EveryCallMakesANewScreen) {
    // Compares the pointers. Both screens live until the end of the expression, so equal addresses
    // could only mean one shared screen.
    EXPECT_NE(helper.GetOnboardingCompletedGameScreen(), helper.GetOnboardingCompletedGameScreen());
    EXPECT_NE(helper.GetEarlyOnboardingCompletedGameScreen(), helper.GetEarlyOnboardingCompletedGameScreen());
}
