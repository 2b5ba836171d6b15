/*
 * Checks how the deep link provider reads the address the game was launched with and those opened
 * while it runs, and how it builds invite links. A table of addresses covers the parsing through a
 * freshly loaded scene. The other tests open links in a running scene, sign a user in, or reload
 * the scene to see that one provider survives and takes up the new collaborators. The address and
 * its parameters are held separately: a link that fails to parse replaces the first but can leave
 * the second as it was.
 */
#include "game/Social/DeepLinkProvider.h"
#include "engine/log/Log.h"
#include "tests/game/Social/SocialTestSupport.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

using testsupport::DeepLinkScene;

namespace {

using Parameters = std::map<std::string, std::string>;

// Compared letter for letter with the end of the logged message, so spelling and leading space
// have to agree with what the provider writes.
constexpr const char* ParseError =
    " An error occured with parsing the deep link or an invalid deep link was provided";

struct ParseCase {
    // Also becomes the suffix of the generated test's name, so it must be unique and made of
    // letters and digits.
    const char* Name;
    std::string Url;
    // The parameters after the link; none when none were ever read.
    std::optional<Parameters> Expected;
    // Can be true together with Expected values, since pieces read before the error are kept.
    bool LogsError = false;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ParseCase.
// Failures then print the case name instead of raw bytes.
void PrintTo(const ParseCase& value, std::ostream* out) {
    *out << value.Name;
}

class DeepLinkParsingTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DeepLinkParsingTest, TheLaunchAddressIsReadAsTheRuleSays) {
    engine::ScopedLogCapture capture;
    engine::FrameLoop loop;
    testsupport::FakeOrvellsFirebaseAuth auth;
    DeepLinkScene scene(loop, auth, GetParam().Url);
    scene.Load();

    // The address is kept as given even when parsing it fails.
    EXPECT_EQ(scene.Provider().DeepLinkUrl(), GetParam().Url);
    EXPECT_EQ(scene.Provider().Parameters(), GetParam().Expected);
    const auto errors = capture->Messages(engine::LogLevel::Error);
    if (GetParam().LogsError) {
        // Must stop the test on a mismatch, because the next line reads the first element.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], ::testing::EndsWith(ParseError));
    } else {
        EXPECT_THAT(errors, ::testing::IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, DeepLinkParsingTest,
    ::testing::Values(
        ParseCase{"Invite", "lumakin://open?invite=abc", Parameters{{"invite", "abc"}}},
        ParseCase{"InviteAndMore", "lumakin://open?invite=abc&x=1",
                  Parameters{{"invite", "abc"}, {"x", "1"}}},
        ParseCase{"ValueEndsAtASecondEquals", "l://o?invite=a=b", Parameters{{"invite", "a"}}},
        ParseCase{"LaterKeyReplaces", "l://o?invite=a&invite=b", Parameters{{"invite", "b"}}},
        ParseCase{"QueryEndsAtTheNextQuestionMark", "l://o?invite=a?x=1", Parameters{{"invite", "a"}}},
        ParseCase{"EmptyValue", "l://o?invite=", Parameters{{"invite", ""}}},
        ParseCase{"NoQueryKeepsNoParameters", "https://lumakin.test/invite/abc", std::nullopt, true},
        ParseCase{"PartialKeepsThePiecesBefore", "l://o?x=1&broken&invite=abc", Parameters{{"x", "1"}}, true},
        ParseCase{"EmptyQuery", "l://o?", Parameters{}, true},
        ParseCase{"TrailingAmpersand", "l://o?invite=abc&", Parameters{{"invite", "abc"}}, true}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.Name); });

class DeepLinkProviderTest : public ::testing::Test {
protected:
    engine::FrameLoop loop;
    testsupport::FakeOrvellsFirebaseAuth auth;
};

TEST_F(DeepLinkProviderTest, TheInviteIdIsTheInviteParameterOrEmpty) {
    DeepLinkScene scene(loop, auth, "l://o?x=1&invite=abc");
    scene.Load();
    EXPECT_TRUE(scene.Provider().ActivatedByDeepLink());
    EXPECT_EQ(scene.Provider().GetInviteID(), "abc");
    // The new link's parameters replace the old set instead of merging with it, so the invite from
    // launch is gone.
    scene.Links.Open("l://o?x=2");
    EXPECT_EQ(scene.Provider().GetInviteID(), "");
}

TEST_F(DeepLinkProviderTest, WithoutALaunchAddressNothingIsReadAndTheGameWasNotOpenedByALink) {
    DeepLinkScene scene(loop, auth);
    scene.Load();
    EXPECT_FALSE(scene.Provider().ActivatedByDeepLink());
    EXPECT_EQ(scene.Provider().DeepLinkUrl(), "");
    EXPECT_EQ(scene.Provider().Parameters(), std::nullopt);
    EXPECT_EQ(scene.Provider().GetInviteID(), "");
}

TEST_F(DeepLinkProviderTest,
       ALinkOpenedWhileRunningReplacesTheLaunchLinkAndAMalformedOneKeepsTheOldParameters) {
    DeepLinkScene scene(loop, auth, "l://o?invite=abc");
    scene.Load();
    scene.Links.Open("l://o?invite=def");
    EXPECT_EQ(scene.Provider().DeepLinkUrl(), "l://o?invite=def");
    EXPECT_EQ(scene.Provider().GetInviteID(), "def");

    engine::ScopedLogCapture capture;
    // Without a query there is nothing to read, so "def" from the previous link remains while the
    // address already shows the new one.
    scene.Links.Open("https://lumakin.test/invite/ghi");
    EXPECT_EQ(scene.Provider().DeepLinkUrl(), "https://lumakin.test/invite/ghi");
    EXPECT_EQ(scene.Provider().GetInviteID(), "def");
    EXPECT_EQ(capture->Count(engine::LogLevel::Error), 1u);
}

TEST_F(DeepLinkProviderTest, TheInviteLinkIsTheBaseAddressFollowedByTheUserId) {
    auth.SignIn("user-7", "token");
    DeepLinkScene scene(loop, auth);
    scene.Load();
    EXPECT_EQ(scene.Provider().GenerateDeepLink(), "https://lumakin.test/invite/user-7");
}

TEST_F(DeepLinkProviderTest, OneProviderLivesThroughSceneLoadsWithTheNewSceneCollaborators) {
    DeepLinkScene scene(loop, auth, "l://o?invite=abc");
    scene.Load();
    game::DeepLinkProvider* first = &scene.Provider();
    scene.Links.Open("l://o?invite=def");

    testsupport::FakeOrvellsFirebaseAuth secondAuth;
    secondAuth.SignIn("user-9", "token");
    // Base address and user both change before the reload, so the link generated below shows
    // whether the surviving provider uses the new ones.
    scene.Settings.Set("InviteBaseUrl", "https://other.test/invite/");
    // The reload's facade: the first provider must not keep the one the unload deleted.
    scene.Reload(secondAuth);
    loop.Step();

    EXPECT_EQ(game::DeepLinkProvider::Instance(), first);
    // The reload must not read the launch address again, which would bring back "abc".
    EXPECT_EQ(first->DeepLinkUrl(), "l://o?invite=def");
    EXPECT_EQ(first->GenerateDeepLink(), "https://other.test/invite/user-9");
    int providers = 0;
    scene.Scene.ForEachObject([&](engine::scene::GameObject& object) {
        // The comparison adds one for each object that carries a provider, so a leftover duplicate
        // from the reload would make two.
        providers += object.GetComponent<game::DeepLinkProvider>() != nullptr;
    });
    EXPECT_EQ(providers, 1);
    // Links opened after the reload must still reach the surviving provider.
    scene.Links.Open("l://o?invite=ghi");
    EXPECT_EQ(first->GetInviteID(), "ghi");
}

} // namespace
