#pragma once

#include "engine/json/JsonRecord.h"

#include <optional>
#include <string>

namespace game {

// The onboarding survey's answers; every member is absent in a new record.
struct UserOnboardingChoiceData {
    std::optional<std::string> AgeRange;
    std::optional<std::string> DownloadReason;
    std::optional<std::string> Familiarity;
    // Sent to the companions as "user_facts".
    std::optional<std::string> Personal;
    std::optional<std::string> UserMotive;

    bool operator==(const UserOnboardingChoiceData&) const = default;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<UserOnboardingChoiceData>(
            "UserOnboardingChoiceData", Member("AgeRange", &UserOnboardingChoiceData::AgeRange),
            Member("DownloadReason", &UserOnboardingChoiceData::DownloadReason),
            Member("Familiarity", &UserOnboardingChoiceData::Familiarity),
            Member("Personal", &UserOnboardingChoiceData::Personal),
            Member("UserMotive", &UserOnboardingChoiceData::UserMotive));
    }
};

} // namespace game
