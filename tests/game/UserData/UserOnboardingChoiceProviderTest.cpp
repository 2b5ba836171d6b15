/*
 * Checks the two ways onboarding answers reach UserOnboardingChoiceProvider, a fetched player
 * snapshot and a direct SetData call, and what is then sent to analytics. The fixture joins the
 * provider to a recording analytics double and to the base fixture's Provider. The tests feed it
 * JSON through Fetch or a map through SetData, then compare the stored record, the completion mark
 * and the recorded calls.
 */
#include "game/UserData/UserOnboardingChoiceProvider.h"

#include "tests/game/support/PlayerDataFetch.h"
#include "tests/game/support/RecordingMixpanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class UserOnboardingChoiceProviderTest : public testsupport::PlayerDataFetchTest {
protected:
    // Runs after both members are built, so the provider has had its OnInjected call before a
    // test's first Fetch.
    UserOnboardingChoiceProviderTest() { choices.OnInjected(); }

    testsupport::RecordingMixpanel mixpanel;
    game::UserOnboardingChoiceProvider choices{mixpanel, Provider};
};

} // namespace

TEST_F(UserOnboardingChoiceProviderTest, ACompletedSurveyInTheSnapshotIsTakenAndSentToAnalytics) {
    Fetch(R"({"IsOnboardingComplete":true,"Choices":{"AgeRange":"25-34","DownloadReason":"Curious",)"
          R"("Familiarity":"New","Personal":"Likes tea","UserMotive":"Fun"}})");

    EXPECT_TRUE(choices.IsOnboardingComplete());
    EXPECT_EQ(choices.GetChoices().Personal, "Likes tea");
    // The call is recorded as one string, so the order of the properties is checked too; it
    // differs from the order in the JSON.
    EXPECT_EQ(mixpanel.Calls,
              (std::vector<std::string>{"AppendUserProperties Familiarity=New Personal=Likes tea "
                                        "AgeRange=25-34 DownloadReason=Curious UserMotive=Fun"}));
}

TEST_F(UserOnboardingChoiceProviderTest, ACompletedSurveyWithoutAnswersGivesAnEmptyRecord) {
    Fetch(R"({"IsOnboardingComplete":true})");

    EXPECT_TRUE(choices.IsOnboardingComplete());
    EXPECT_EQ(choices.GetChoices(), game::UserOnboardingChoiceData());
    EXPECT_EQ(mixpanel.Calls,
              (std::vector<std::string>{"AppendUserProperties Familiarity= Personal= AgeRange= "
                                        "DownloadReason= UserMotive="}));
}

TEST_F(UserOnboardingChoiceProviderTest, ASnapshotWithoutTheMarkChangesNothing) {
    // Answers that come without the mark are dropped: Personal stays empty and nothing is sent.
    Fetch(R"({"IsOnboardingComplete":false,"Choices":{"Personal":"ignored"}})");
    EXPECT_FALSE(choices.IsOnboardingComplete());
    EXPECT_EQ(choices.GetChoices(), game::UserOnboardingChoiceData());
    EXPECT_TRUE(mixpanel.Calls.empty());

    Fetch(R"({"IsOnboardingComplete":true,"Choices":{"Personal":"Likes tea"}})");
    Fetch(R"({"IsOnboardingComplete":false})");
    EXPECT_TRUE(choices.IsOnboardingComplete()) << "once complete it stays complete";
    EXPECT_EQ(choices.GetChoices().Personal, "Likes tea");
}

TEST_F(UserOnboardingChoiceProviderTest, SetDataTakesTheFiveAnswersByName) {
    game::UserOnboardingChoiceProvider::Choices answers;
    answers["Personal"] = "Likes tea";
    // Not one of the five answer names, so it must show up neither in the record nor in the
    // analytics call.
    answers["Colour"] = "blue";
    choices.SetData(answers);

    EXPECT_TRUE(choices.IsOnboardingComplete());
    game::UserOnboardingChoiceData expected;
    expected.AgeRange = "";
    expected.DownloadReason = "";
    expected.Familiarity = "";
    expected.Personal = "Likes tea";
    expected.UserMotive = "";
    EXPECT_EQ(choices.GetChoices(), expected);
    EXPECT_EQ(mixpanel.Calls,
              (std::vector<std::string>{"AppendUserProperties Familiarity= Personal=Likes tea "
                                        "AgeRange= DownloadReason= UserMotive="}));
}

TEST_F(UserOnboardingChoiceProviderTest, BeforeAnyAnswersEachCallGivesANewEmptyRecord) {
    game::UserOnboardingChoiceData first = choices.GetChoices();
    // Changing the caller's record must not leak into what the next call returns.
    first.Personal = "changed by the caller";
    EXPECT_EQ(choices.GetChoices(), game::UserOnboardingChoiceData());
    EXPECT_FALSE(choices.IsOnboardingComplete());
}
