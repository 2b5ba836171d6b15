#pragma once

#include <nlohmann/json.hpp>

namespace engine::json {

// The JSON value type of the engine: objects keep their members in insertion order.
using Json = nlohmann::ordered_json;

// A map that keeps insertion order; written as a JSON object in that order.
template <class Key, class Value> using OrderedMap = nlohmann::ordered_map<Key, Value>;

} // namespace engine::json
