#pragma once

#include <optional>
#include <type_traits>
#include <utility>

namespace game {

template <class T = void> class EndpointResult;

// The outcome of a backend call that reports one. Transport and HTTP failures are never results: they are
// raised from the awaited call.
template <> class EndpointResult<void> {
public:
    // Whether the call produced a usable outcome; false after the parameterless constructor.
    bool IsSuccessful = false;

    EndpointResult() = default;
    explicit EndpointResult(bool isSuccessful) : IsSuccessful(isSuccessful) {}

    static EndpointResult Success() { return EndpointResult(true); }
    static EndpointResult Fail() { return EndpointResult(false); }
};

// An outcome with a value: a bare boolean, or a reply record (absent after Fail()).
template <class T> class EndpointResult : public EndpointResult<void> {
public:
    using ValueType = std::conditional_t<std::is_arithmetic_v<T>, T, std::optional<T>>;

    ValueType Result{};

    EndpointResult() = default;
    EndpointResult(bool isSuccessful, ValueType result)
        : EndpointResult<void>(isSuccessful), Result(std::move(result)) {}

    static EndpointResult Success(T result) { return EndpointResult(true, ValueType(std::move(result))); }
    static EndpointResult Fail() { return EndpointResult(); }
};

} // namespace game
