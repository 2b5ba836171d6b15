#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Argument record of events that carry nothing.
struct EmptyArgs {};

// A multicast event called with a sender and an argument record.
//
// Handlers run in subscription order over a snapshot taken when Raise starts:
// - a handler added during a raise is not called in that raise;
// - a handler removed during a raise is not called after its removal (also in that raise).
// An exception thrown by a handler propagates to the raiser; the handlers after it are not called.
//
// Handlers are identified for removal by (object, member function) or by an explicit key, so the same
// handler can be removed and added again, as often as needed. Adding one handler twice calls it twice;
// Unsubscribe removes the most recently added match. Subscribe also returns a Connection, and
// ScopedConnection ends a subscription with its owner. Connections stay safe after the event is gone.
//
// Single-threaded: subscribe, unsubscribe and raise on the main thread.
template <class TArgs, class TSender = void> class Event {
public:
    using Sender = std::conditional_t<std::is_void_v<TSender>, const void*, TSender*>;
    using Handler = std::function<void(Sender, const TArgs&)>;

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        std::uint64_t id = 0;
        const void* key = nullptr;
        MethodBytes method{};
        bool hasMethod = false;
        bool alive = true;
        Handler handler;
    };

    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        std::size_t aliveCount = 0;
        int raising = 0;
        bool needsCompaction = false;
        std::uint64_t nextId = 1;
        std::function<void(std::size_t)> countChanged;

        void Compact() {
            if (raising == 0 && needsCompaction) {
                std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return !e->alive; });
                needsCompaction = false;
            }
        }

        void Kill(Entry& entry) {
            if (!entry.alive) {
                return;
            }
            entry.alive = false; // the handler itself is released at compaction: it may be running now
            --aliveCount;
            needsCompaction = true;
            Compact();
            if (countChanged) {
                countChanged(aliveCount);
            }
        }

        bool Remove(std::uint64_t id) {
            for (auto& e : entries) {
                if (e->id == id && e->alive) {
                    Kill(*e);
                    return true;
                }
            }
            return false;
        }
    };

public:
    class Connection {
    public:
        Connection() = default;
        // Ends the subscription; harmless when already ended or when the event is gone.
        void Disconnect() {
            if (auto state = _state.lock()) {
                state->Remove(_id);
            }
            _state.reset();
        }
        bool IsConnected() const {
            auto state = _state.lock();
            if (!state) {
                return false;
            }
            for (const auto& e : state->entries) {
                if (e->id == _id) {
                    return e->alive;
                }
            }
            return false;
        }

    private:
        friend class Event;
        Connection(std::weak_ptr<State> state, std::uint64_t id) : _state(std::move(state)), _id(id) {}
        std::weak_ptr<State> _state;
        std::uint64_t _id = 0;
    };

    class ScopedConnection {
    public:
        ScopedConnection() = default;
        ScopedConnection(Connection connection) : _connection(std::move(connection)) {}
        ScopedConnection(ScopedConnection&& other) noexcept
            : _connection(std::exchange(other._connection, {})) {}
        ScopedConnection& operator=(ScopedConnection&& other) noexcept {
            if (this != &other) {
                _connection.Disconnect();
                _connection = std::exchange(other._connection, {});
            }
            return *this;
        }
        ScopedConnection(const ScopedConnection&) = delete;
        ScopedConnection& operator=(const ScopedConnection&) = delete;
        ~ScopedConnection() { _connection.Disconnect(); }
        void Disconnect() { _connection.Disconnect(); }
        bool IsConnected() const { return _connection.IsConnected(); }

    private:
        Connection _connection;
    };

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() = default;

    // Anonymous handler: removed through its Connection only.
    Connection Subscribe(Handler handler) { return Add(nullptr, nullptr, std::move(handler)); }

    // Handler identified by a key (typically the subscriber's `this`): Unsubscribe(key) removes it.
    Connection Subscribe(const void* key, Handler handler) { return Add(key, nullptr, std::move(handler)); }

    // Member function handler identified by (object, method).
    template <class T> Connection Subscribe(T* object, void (T::*method)(Sender, const TArgs&)) {
        static_assert(sizeof(method) <= sizeof(MethodBytes));
        MethodBytes bytes{};
        std::memcpy(bytes.data(), &method, sizeof(method));
        return Add(object, &bytes,
                   [object, method](Sender sender, const TArgs& args) { (object->*method)(sender, args); });
    }

    template <class T> bool Unsubscribe(T* object, void (T::*method)(Sender, const TArgs&)) {
        MethodBytes bytes{};
        std::memcpy(bytes.data(), &method, sizeof(method));
        return RemoveLast(object, &bytes);
    }

    // Removes the most recent handler subscribed with this key (not member-function handlers).
    bool Unsubscribe(const void* key) { return RemoveLast(key, nullptr); }

    void Raise(Sender sender, const TArgs& args) const {
        std::shared_ptr<State> state = _state; // the event may be destroyed by a handler
        struct RaiseScope {
            State& s;
            explicit RaiseScope(State& st) : s(st) { ++s.raising; }
            ~RaiseScope() {
                --s.raising;
                s.Compact();
            }
        } scope(*state);
        const std::size_t count = state->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<Entry> entry = state->entries[i];
            if (entry->alive) {
                entry->handler(sender, args); // `entry` keeps the handler alive if it unsubscribes itself
            }
        }
    }

    void Raise(Sender sender) const requires std::is_same_v<TArgs, EmptyArgs> { Raise(sender, EmptyArgs{}); }

    std::size_t SubscriberCount() const { return _state->aliveCount; }

    // Called with the new count after every subscribe and unsubscribe.
    void SetSubscriberCountChanged(std::function<void(std::size_t)> callback) {
        _state->countChanged = std::move(callback);
    }

    void Clear() {
        for (auto& e : std::vector<std::shared_ptr<Entry>>(_state->entries)) {
            _state->Kill(*e);
        }
    }

private:
    Connection Add(const void* key, const MethodBytes* method, Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->id = _state->nextId++;
        entry->key = key;
        if (method) {
            entry->method = *method;
            entry->hasMethod = true;
        }
        entry->handler = std::move(handler);
        _state->entries.push_back(entry);
        ++_state->aliveCount;
        if (_state->countChanged) {
            _state->countChanged(_state->aliveCount);
        }
        return Connection(_state, entry->id);
    }

    bool RemoveLast(const void* key, const MethodBytes* method) {
        auto& entries = _state->entries;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            Entry& e = **it;
            if (!e.alive || e.key != key || e.hasMethod != (method != nullptr)) {
                continue;
            }
            if (method && e.method != *method) {
                continue;
            }
            _state->Kill(e);
            return true;
        }
        return false;
    }

    std::shared_ptr<State> _state;
};

} // namespace engine
