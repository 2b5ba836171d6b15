#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sdk {

// The calls a stand-in of an outside service received, one line of text each, in order. Every call is
// also written to the log at information level as "<service>: <call>".
class CallRecord {
public:
    explicit CallRecord(std::string service) : _service(std::move(service)) {}

    void Record(std::string call);
    const std::vector<std::string>& Calls() const { return _calls; }
    void Clear() { _calls.clear(); }

private:
    std::string _service;
    std::vector<std::string> _calls;
};

} // namespace sdk
