#pragma once

#include "engine/di/Container.h"
#include "engine/events/Event.h"
#include "game/Tutorial/TutorialStepBase.h"

namespace game {

// A step kind that waits for one event of a service: it listens only between its start and its finish,
// and completes when a raise passes Completes. A kind that can find its state already reached completes
// inside its start instead.
template <class TService, class TArgs, class TSender = TService>
class TutorialEventStepBase : public TutorialStepBase {
public:
    void Inject(engine::di::Injector& injector) override {
        TutorialStepBase::Inject(injector);
        _service = injector.Resolve<TService>();
    }

protected:
    using ListenedEventType = engine::Event<TArgs, TSender>;

    virtual ListenedEventType& ListenedEvent(TService& service) = 0;
    virtual bool Completes(const TArgs& /*args*/) { return true; }
    virtual bool AlreadyReached() { return false; }
    TService& Service() const { return *_service; }

    void TutorialStepStartedInternal() override {
        if (AlreadyReached()) {
            OnTutorialStepCompleted();
            return;
        }
        _connection = ListenedEvent(*_service).Subscribe([this](TSender*, const TArgs& args) {
            if (Completes(args)) {
                OnTutorialStepCompleted();
            }
        });
    }
    void TutorialStepFinishedInternal() override { _connection.Disconnect(); }

private:
    TService* _service = nullptr;
    typename ListenedEventType::ScopedConnection _connection;
};

} // namespace game
