#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace engine::json {

// A failed read or write. The message names the outermost type, the member path and the detail:
// "InitData: NpcData.Records[2].Name: expected a string, found a number".
class JsonError : public std::exception {
public:
    explicit JsonError(std::string detail);

    const char* what() const noexcept override { return _message.c_str(); }
    const std::string& Detail() const { return _detail; }
    // Member path from the outermost value, e.g. `Records[2].Name` or `Variables["mood"]`; empty at the top.
    const std::string& Path() const { return _path; }
    // The outermost type read or written (a record's JSON name), when known.
    const std::string& RootName() const { return _rootName; }

    void PrependMember(std::string_view name);
    void PrependIndex(std::size_t index);
    void PrependKey(std::string_view key);
    void SetRootName(std::string_view name);

private:
    void Compose();

    std::string _detail;
    std::string _path;
    std::string _rootName;
    std::string _message;
};

} // namespace engine::json
