#pragma once

#include "engine/async/Delay.h"
#include "engine/loop/FrameLoop.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "sdk/firebase/FakeFirebaseAuth.h"

#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace authtest {

// A sign-in handler of any role with a scripted outcome; on success it signs UserOnSuccess in to the fake
// authentication service, as a real handler's credential sign-in would.
template <class TRole> class ScriptedHandler final : public TRole {
public:
    std::optional<game::SignInResult> NextResult;
    std::exception_ptr NextError;
    sdk::FirebaseUser UserOnSuccess{"social-user", std::nullopt, false, false, "google.com"};
    int Calls = 0;
    sdk::IFirebaseAuth* LastAuth = nullptr;

    engine::Task<game::SignInResult> SignIn(sdk::IFirebaseAuth& auth) override {
        ++Calls;
        LastAuth = &auth;
        co_await engine::NextFrame();
        if (NextError) {
            std::rethrow_exception(NextError);
        }
        auto result = NextResult.value_or(game::SignInResult::Success());
        if (result.IsSuccess()) {
            dynamic_cast<sdk::FakeFirebaseAuth&>(auth).SetCurrentUser(UserOnSuccess);
        }
        co_return result;
    }
};

// A post-authentication initialiser that notes its start and end in a shared journal and ends a frame
// later, or fails with Error.
class JournalInitializer final : public game::IInitializePostAuthentication {
public:
    JournalInitializer(std::vector<std::string>& journal, std::string name)
        : _journal(journal), _name(std::move(name)) {}

    std::exception_ptr Error;
    int Calls = 0;

    engine::Task<void> Initialize() override {
        ++Calls;
        _journal.push_back(_name + " started");
        co_await engine::NextFrame();
        if (Error) {
            _journal.push_back(_name + " failed");
            std::rethrow_exception(Error);
        }
        _journal.push_back(_name + " done");
    }

private:
    std::vector<std::string>& _journal;
    std::string _name;
};

// Notes the facade's events in the journal: "Startup", "Success <name>", "Fail <name>".
inline void JournalEvents(game::IOrvellsFirebaseAuth& auth, std::vector<std::string>& journal) {
    auth.StartupAuthAttemptedEvent().Subscribe(
        [&journal](const void*, const engine::EmptyArgs&) { journal.push_back("Startup"); });
    auth.SignInSuccessEvent().Subscribe(
        [&journal](const void*, const std::string& name) { journal.push_back("Success " + name); });
    auth.SignInFailEvent().Subscribe(
        [&journal](const void*, const std::string& name) { journal.push_back("Fail " + name); });
}

// Steps the loop until the task has ended (a few frames at most) and marks its outcome observed.
template <class T>
engine::Task<T> Finish(engine::FrameLoop& loop, engine::Task<T> task, int maxFrames = 600) {
    EXPECT_TRUE(loop.StepUntil([&] { return task.IsCompleted(); }, maxFrames)) << "the task did not end";
    task.MarkObserved();
    return task;
}

inline std::string WhatOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "?";
    }
}

} // namespace authtest
