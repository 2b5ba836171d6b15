/*
 * Logs each call first, then moves its text into the list.
 */
#include "sdk/calls/CallRecord.h"

#include "engine/log/Log.h"

namespace sdk {

void CallRecord::Record(std::string call) {
    engine::Log::Info("{0}: {1}", _service, call);
    _calls.push_back(std::move(call));
}

} // namespace sdk
