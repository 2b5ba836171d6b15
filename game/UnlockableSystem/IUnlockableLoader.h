#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Exceptions.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/log/Log.h"
#include "engine/text/TypeName.h"
#include "game/UnlockableSystem/UnlockableCategory.h"
#include "game/UnlockableSystem/UnlockableId.h"
#include "game/UnlockableSystem/UnlockableLoadResult.h"
#include "game/UnlockableSystem/UnlockableRegisteredArgs.h"
#include "game/UnlockableSystem/Unlockables/UnlockableBase.h"

#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace game {

// The item catalogue: every item's id and category, and reference-counted loads of the items' authored
// assets.
class IUnlockableLoader {
public:
    using RegisteredEvent = engine::Event<UnlockableRegisteredArgs, IUnlockableLoader>;
    using LoadedEvent = engine::Event<engine::EmptyArgs, IUnlockableLoader>;

    virtual ~IUnlockableLoader() = default;

    // Raised once per catalogue entry while the catalogue registers its items.
    virtual RegisteredEvent& UnlockableRegisteredEvent() = 0;
    // Raised once, one frame after registration has ended.
    virtual LoadedEvent& UnlockablesLoadedEvent() = 0;

    // The authored asset of the id, with one reference taken (give it back with UnloadUnlockable).
    // Without a cancellation of its own the load follows the catalogue's, which ends at scene end.
    // Fails with UnlockableNotFoundException for an id outside the catalogue, OperationCanceledException
    // when cancelled, and InvalidCastException (the reference given back) for an asset that is not a T.
    template <class T = UnlockableBase>
    engine::Task<std::shared_ptr<T>> LoadUnlockable(UnlockableId id,
                                                    engine::CancellationToken cancellation = {}) {
        static_assert(std::is_base_of_v<UnlockableBase, T>, "catalogue assets are UnlockableBase kinds");
        auto load = LoadUnlockableAsset(std::move(id), std::move(cancellation), KindOf<T>());
        if constexpr (std::is_same_v<T, UnlockableBase>) {
            return load;
        } else {
            return CastTo<T>(std::move(load));
        }
    }

    // As LoadUnlockable, but a failure (cancellation included) is logged and gives an unsuccessful result.
    template <class T = UnlockableBase>
    engine::Task<UnlockableLoadResult<T>> TryLoadUnlockable(UnlockableId id,
                                                            engine::CancellationToken cancellation = {}) {
        return ToResult<T>(LoadUnlockable<T>(std::move(id), std::move(cancellation)));
    }

    // Gives one reference back; the last one releases the asset. None and ids not loaded are ignored.
    virtual void UnloadUnlockable(const UnlockableId& id) = 0;
    // None for an id outside the catalogue. Throws std::logic_error while the catalogue is loading.
    virtual UnlockableCategory GetUnlockableCategory(const UnlockableId& id) const = 0;
    // The id has a category. Throws std::logic_error while the catalogue is loading.
    virtual bool IsValidUnlockableId(const UnlockableId& id) const = 0;
    // A new list, in catalogue order. Throws std::logic_error while the catalogue is loading.
    virtual std::vector<UnlockableId> GetAllUnlockablesInCategory(UnlockableCategory category) const = 0;
    // A new list of every id, in catalogue order (empty before registration).
    virtual std::vector<UnlockableId> GetAllUnlockables() const = 0;
    // Registration has ended.
    virtual bool IsUnlockablesLoaded() const = 0;

protected:
    // The kind a load asks for, so that the loader can refuse another kind and give its reference back.
    struct UnlockableKind {
        bool (*Matches)(const UnlockableBase& unlockable);
        std::string (*Name)();
    };

    virtual engine::Task<std::shared_ptr<UnlockableBase>>
    LoadUnlockableAsset(UnlockableId id, engine::CancellationToken cancellation, UnlockableKind kind) = 0;

private:
    template <class T> static UnlockableKind KindOf() {
        return UnlockableKind{
            [](const UnlockableBase& unlockable) { return dynamic_cast<const T*>(&unlockable) != nullptr; },
            [] {
                return engine::DemangleTypeName(typeid(T));
            }};
    }

    // Static, so that a pending load never needs the loader object itself.
    template <class T>
    static engine::Task<std::shared_ptr<T>> CastTo(engine::Task<std::shared_ptr<UnlockableBase>> load) {
        std::shared_ptr<UnlockableBase> unlockable = co_await std::move(load);
        co_return std::static_pointer_cast<T>(std::move(unlockable));
    }

    template <class T>
    static engine::Task<UnlockableLoadResult<T>> ToResult(engine::Task<std::shared_ptr<T>> load) {
        std::exception_ptr error;
        std::shared_ptr<T> unlockable;
        try {
            unlockable = co_await std::move(load);
        } catch (const engine::OperationCanceledException&) {
            throw;
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            engine::Log::Error("Could not load unlockable {0}", engine::DescribeException(error));
            co_return UnlockableLoadResult<T>{false, nullptr};
        }
        const bool present = unlockable != nullptr;
        co_return UnlockableLoadResult<T>{present, std::move(unlockable)};
    }
};

} // namespace game
