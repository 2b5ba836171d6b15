#pragma once

namespace engine::scene {
class GameObject;
}

namespace scene {

// The index of the first survey slide after the companion choice.
inline constexpr int SurveyPostNpcSelectionStartIndex = 4;

// The survey's root view (UserOnboarding) under `root`, with its slides, each the object of its name:
//   0 "Welcome"         an intro slide;
//   1 "Familiarity"     one of "Option1".."Option3";
//   2 "AgeRange"        one of "Option1".."Option5";
//   3 "DownloadReason"  any of "Option1".."Option4";
//   -- the companion choice --
//   4 "Personal"        the field "AboutYouField", under the title "Tell <companion> about yourself";
//   5 "UserMotive"      one of "Option1".."Option4";
// and the button "NextButton", shown while the current slide can go on.
void BuildUserOnboardingViewTemplate(engine::scene::GameObject& root);

} // namespace scene
