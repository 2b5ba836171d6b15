/*
 * Collects survey answers from two sources, the survey screen and fetched player data, and passes
 * both through Publish. That one step updates analytics, the stored answers and the completion
 * flag together, so they stay in agreement whichever source delivered the answers.
 */
#include "game/UserData/UserOnboardingChoiceProvider.h"

#include <utility>

namespace game {
namespace {

// Looks the key up without inserting it, which keeps the caller's map unchanged.
std::string EntryOf(const UserOnboardingChoiceProvider::Choices& choices, const std::string& key) {
    auto found = choices.find(key);
    return found == choices.end() ? std::string() : found->second;
}

} // namespace

UserOnboardingChoiceProvider::UserOnboardingChoiceProvider(IMixpanelImplementation& mixpanel,
                                                           InitDataProvider& initDataProvider)
    : _mixpanel(mixpanel), _initDataProvider(initDataProvider) {}

void UserOnboardingChoiceProvider::OnInjected() {
    _initDataFetched = _initDataProvider.InitDataFetchedEvent().Subscribe(
        this, &UserOnboardingChoiceProvider::OnInitDataFetched);
}

UserOnboardingChoiceData UserOnboardingChoiceProvider::GetChoices() const {
    return _choices ? *_choices : UserOnboardingChoiceData();
}

void UserOnboardingChoiceProvider::SetData(const Choices& choices) {
    UserOnboardingChoiceData data;
    // A missing entry is stored as a present but empty string, unlike fetched answers, which may
    // stay absent.
    data.Familiarity = EntryOf(choices, "Familiarity");
    data.Personal = EntryOf(choices, "Personal");
    data.AgeRange = EntryOf(choices, "AgeRange");
    data.DownloadReason = EntryOf(choices, "DownloadReason");
    data.UserMotive = EntryOf(choices, "UserMotive");
    Publish(std::move(data));
}

void UserOnboardingChoiceProvider::OnInitDataFetched(InitDataProvider*, const InitDataFetchedArgs& args) {
    const auto& initData = args.InitData();
    // An unfinished survey in the snapshot leaves earlier local answers and the flag as they were.
    if (!initData || !initData->IsOnboardingComplete) {
        return;
    }
    // A completed survey with no answers section still publishes an empty record, so the flag
    // becomes true. Every completed snapshot sends the properties to analytics again.
    Publish(initData->Choices ? *initData->Choices : UserOnboardingChoiceData());
}

void UserOnboardingChoiceProvider::Publish(UserOnboardingChoiceData choices) {
    auto value = [](const std::optional<std::string>& answer) {
        return answer.value_or(std::string());
    };
    _mixpanel.AppendUserProperties({
        {"Familiarity", value(choices.Familiarity)},
        {"Personal", value(choices.Personal)},
        {"AgeRange", value(choices.AgeRange)},
        {"DownloadReason", value(choices.DownloadReason)},
        {"UserMotive", value(choices.UserMotive)},
    });
    // Moved only after the analytics call, which still reads the answers.
    _choices = std::move(choices);
    _isOnboardingComplete = true;
}

} // namespace game
