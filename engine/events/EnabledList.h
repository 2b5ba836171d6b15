#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

// One object's place in this thread's list of enabled objects of kind T, in the order they were enabled.
// Each entry is a shared slot that reads nullptr once its object leaves the list, so a copy of the list
// taken before running handlers stays safe to walk. The object leaves the list when the place is
// destroyed.
template <class T> class EnabledList {
public:
    using Slots = std::vector<std::shared_ptr<T*>>;

    // The enabled objects of kind T on this thread (entries of removed objects read nullptr).
    static const Slots& All() { return List(); }

    EnabledList() = default;
    EnabledList(const EnabledList&) = delete;
    EnabledList& operator=(const EnabledList&) = delete;
    ~EnabledList() { Remove(); }

    // Appends the object unless it is listed already; true when it was appended.
    bool Add(T& object) {
        if (_slot) {
            return false;
        }
        _slot = std::make_shared<T*>(&object);
        List().push_back(_slot);
        return true;
    }

    void Remove() {
        if (_slot) {
            *_slot = nullptr;
            std::erase(List(), _slot);
            _slot.reset();
        }
    }

private:
    static Slots& List() {
        thread_local Slots slots;
        return slots;
    }

    std::shared_ptr<T*> _slot;
};

} // namespace engine
