#pragma once
// RandomPlatformColor: gives a platform a random colour when the level starts.
//
// At its first frame it draws 0 or 1 with equal chance from the game's random stream: 1 makes
// the platform red (_redMaterial on its renderer, _redGroundTag on its object), 0 blue.
#include <memory>
#include <string>

#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
template <class T> class TypeInfo;
}

class RandomPlatformColor : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<RandomPlatformColor>& t);

    // Scene-data setters for code-built levels.
    void SetPlatform(engine::GameObject* platform, engine::MeshRenderer* renderer);
    void SetMaterials(std::shared_ptr<engine::Material> blueMaterial, std::shared_ptr<engine::Material> redMaterial);

    void Start() override;

private:
    engine::Ref<engine::GameObject> _platformGO;
    engine::Ref<engine::MeshRenderer> _platformRenderer;
    std::shared_ptr<engine::Material> _blueMaterial;
    std::shared_ptr<engine::Material> _redMaterial;
    std::string _blueGroundTag = "BluePlatform";
    std::string _redGroundTag = "RedPlatform";
};
