/*
 * Keeps channels and pending notifications in memory and shows the due ones from Tick, while the
 * preference store carries what outlasts a run: platform ids, deleted channels and the permission
 * flag. Initialize must run before the other operations, since they use the preferences and the
 * loop it sets. Scheduling needs a registered channel but does not look at the permission; that
 * check belongs to the callers. A permission request goes out through the prompt and comes back
 * through OnPermissionAnswer.
 */
#include "game/Notifications/DesktopNotificationManager.h"

#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/IPreferences.h"
#include "game/Notifications/NotificationValues.h"

#include <algorithm>

namespace game {

namespace {

// The desktop's own prompt: the player is not asked; the permission is granted in the next frame.
void GrantNextFrame(engine::FrameLoop& loop, std::function<void(bool)> answer) {
    // Posting instead of calling lets the request return before its answer arrives, so callers
    // meet the same order as with a prompt that answers later.
    loop.Post([answer = std::move(answer)] { answer(true); });
}

} // namespace

DesktopNotificationManager::~DesktopNotificationManager() = default;

void DesktopNotificationManager::Inject(engine::di::Injector& injector) {
    Initialize(*injector.Resolve<engine::IPreferences>(), engine::FrameLoop::Current());
}

void DesktopNotificationManager::Initialize(engine::IPreferences& preferences, engine::FrameLoop& loop) {
    _preferences = &preferences;
    _loop = &loop;
    // Needs the preferences set above, because it reads the deleted-channel marks from them.
    RegisterChannels();
}

// Runs at start and again at each permission request. Channels already in the list are skipped, so
// repeating it adds no duplicates, and a channel marked as deleted stays out in later runs too.
void DesktopNotificationManager::RegisterChannels() {
    for (const char* channel : ChannelIds) {
        if (_preferences->GetInt(std::string(NotificationValues::CollectedChannelPrefix) + channel, 0) > 0 ||
            IsChannelRegistered(channel)) {
            continue;
        }
        _channels.emplace_back(channel);
    }
}

bool DesktopNotificationManager::IsChannelRegistered(const std::string& channelId) const {
    return std::find(_channels.begin(), _channels.end(), channelId) != _channels.end();
}

void DesktopNotificationManager::CancelNotifications(const std::string& channelId) {
    std::erase(_channels, channelId);
    std::erase_if(_scheduled, [&](const ScheduledNotification& n) { return n.ChannelName == channelId; });
    // The mark is what RegisterChannels tests; without it the next permission request would bring
    // the channel back.
    _preferences->SetInt(std::string(NotificationValues::CollectedChannelPrefix) + channelId, 1);
}

void DesktopNotificationManager::ScheduleAndRegisterLocalNotification(
    const std::string& id, const std::string& title, const std::string& message, engine::DateTime dateTime,
    const std::string& channelName, int repeatInterval) {
    // Cancelling first is what makes a second call under the same id a replacement. It happens
    // before the channel check, so a call with an unregistered channel still removes the earlier
    // notification.
    CancelScheduledNotification(id);
    if (!IsChannelRegistered(channelName)) {
        engine::Log::Warning("The notification channel `{0}` is not registered: `{1}` is not scheduled",
                             channelName, id);
        return;
    }
    ScheduledNotification notification{_nextPlatformId++,
                                       id,
                                       title,
                                       message,
                                       channelName,
                                       dateTime,
                                       repeatInterval > 0 ? repeatInterval : 0};
    _preferences->SetInt(id, notification.PlatformId);
    _scheduled.push_back(std::move(notification));
}

void DesktopNotificationManager::CancelScheduledNotification(const std::string& id) {
    const int platformId = _preferences->GetInt(id, -1);
    // Ids are given out from 1 and a missing key reads as -1, so only a stored id gets past this
    // test.
    if (platformId > 0) {
        // A stored id from an earlier run may equal an id given out in this one: match the id as well.
        std::erase_if(_scheduled, [&](const ScheduledNotification& n) {
            return n.PlatformId == platformId && n.Id == id;
        });
    }
    _preferences->DeleteKey(id);
}

void DesktopNotificationManager::RequestNotificationPermission() {
    RegisterChannels();
    // Once granted in this run, a new request only writes the flag again and does not prompt.
    if (_granted) {
        _preferences->SetInt(NotificationValues::IsNotificationsAllowedKey, 1);
        _preferences->Save();
        return;
    }
    if (_permissionAsked) {
        return; // the question is still open
    }
    // Set before the prompt is called, because a prompt may answer at once and OnPermissionAnswer
    // ignores an answer while no question is open.
    _permissionAsked = true;
    // The prompt may keep the answer longer than the manager lives; a weak pointer then fails to
    // lock and the answer is dropped.
    std::weak_ptr<DesktopNotificationManager*> self = _self;
    auto answer = [self](bool granted) {
        if (auto alive = self.lock()) {
            (*alive)->OnPermissionAnswer(granted);
        }
    };
    if (_prompt) {
        _prompt(std::move(answer));
    } else {
        GrantNextFrame(*_loop, std::move(answer));
    }
}

void DesktopNotificationManager::OnPermissionAnswer(bool granted) {
    if (!_permissionAsked) {
        return; // answered already
    }
    // Closes the question, so a second answer is ignored, while a request after a refusal can
    // prompt again.
    _permissionAsked = false;
    _granted = granted;
    _preferences->SetInt(NotificationValues::IsNotificationsAllowedKey, granted ? 1 : 0);
    _preferences->Save();
}

void DesktopNotificationManager::Tick() {
    if (_scheduled.empty()) {
        return;
    }
    const engine::DateTime now = _loop->Time().UtcNow();
    std::vector<ScheduledNotification> due;
    for (auto it = _scheduled.begin(); it != _scheduled.end();) {
        if (it->FireTime > now) {
            ++it;
            continue;
        }
        // Copied before the fire time moves on, so the sort below uses the time at which it was
        // due.
        due.push_back(*it);
        if (it->RepeatIntervalHours > 0) {
            const engine::TimeSpan interval = engine::TimeSpan::FromHours(it->RepeatIntervalHours);
            // Missed repeats are shown once, not one by one. With a 24-hour interval, a fire time
            // of Monday 10:00 and now Wednesday 11:00, the time steps through Tuesday and
            // Wednesday to Thursday 10:00. A time equal to now also moves, so it is not shown
            // again in the next frame.
            while (it->FireTime <= now) {
                it->FireTime = it->FireTime + interval;
            }
            ++it;
        } else {
            it = _scheduled.erase(it);
        }
    }
    // Notifications missed together appear in the order they were due; equal times keep their
    // order in the list.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.FireTime < b.FireTime; });
    for (const ScheduledNotification& notification : due) {
        Show(notification);
    }
}

void DesktopNotificationManager::Show(const ScheduledNotification& notification) {
    engine::Log::Info("Notification `{0}` shown: {1}: {2}", notification.Id, notification.Title,
                      notification.Message);
    if (_out) {
        *_out << "[notification] " << notification.Title << ": " << notification.Message << std::endl;
    }
}

std::vector<DesktopNotificationManager::ScheduledNotification>
DesktopNotificationManager::ScheduledNotifications() const {
    // Sorts a copy, leaving the manager's own list in its order.
    std::vector<ScheduledNotification> pending = _scheduled;
    std::stable_sort(pending.begin(), pending.end(),
                     [](const auto& a, const auto& b) { return a.FireTime < b.FireTime; });
    return pending;
}

} // namespace game
