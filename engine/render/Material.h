#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine::render {

// What a renderer draws a surface with: a colour and a main texture placed by an offset. Materials are
// shared between renderers through shared_ptr; Renderer::GetMaterial gives a renderer its own copy.
class Material {
public:
    explicit Material(std::string name = {}) : _name(std::move(name)) {}

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // RGBA, default opaque white.
    glm::vec4 GetColor() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }

    // The address of the main texture; empty for none.
    const std::string& GetMainTexture() const { return _mainTexture; }
    void SetMainTexture(std::string address) { _mainTexture = std::move(address); }
    // Where the main texture starts, in texture units (1 is the texture's width or height).
    glm::vec2 GetMainTextureOffset() const { return _mainTextureOffset; }
    void SetMainTextureOffset(const glm::vec2& offset) { _mainTextureOffset = offset; }

    // A copy with every setting, under `name`.
    std::shared_ptr<Material> Clone(std::string name) const;

private:
    std::string _name;
    glm::vec4 _color{1.0f};
    std::string _mainTexture;
    glm::vec2 _mainTextureOffset{0.0f};
};

} // namespace engine::render
