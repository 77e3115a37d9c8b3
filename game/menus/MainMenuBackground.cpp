/*
 * Builds a short track once and makes it look endless. Awake picks the environment and lays out a
 * fixed pool of segments; Update carries the character and camera forward and moves segments from
 * the back of the pool to its front. Both rely on `_segmentLength` for spacing, so it must not
 * change after Awake.
 */
#include "game/menus/MainMenuBackground.h"

#include <memory>
#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameDataManager.h"
#include "game/core/WorldStaticData.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/LevelBuilder.h"

void MainMenuBackground::Describe(engine::TypeInfo<MainMenuBackground>& t) {
    t.Field("_environment", &MainMenuBackground::_environment)
        .Field("_character", &MainMenuBackground::_character)
        .Field("_cameraRig", &MainMenuBackground::_cameraRig)
        .Field("_speed", &MainMenuBackground::_speed)
        .Field("_segmentLength", &MainMenuBackground::_segmentLength);
}

DICHROMA_COMPONENT(MainMenuBackground)

int MainMenuBackground::EnvironmentForWorldName(const std::string& name) {
    using Type = EnvironmentManager::EnvironmentTypeEnum;
    // The comparison is exact, including case: "green" would fall through to Ocean.
    if (name == "Green") return static_cast<int>(Type::Green);
    if (name == "Jungle") return static_cast<int>(Type::Jungle);
    if (name == "Halloween") return static_cast<int>(Type::Halloween);
    return static_cast<int>(Type::Ocean);
}

void MainMenuBackground::Awake() {
    // Stays 0 when there is no data manager or no record for the last played world; a record with
    // an unknown name gives Ocean instead.
    int environment = 0;
    if (GameDataManager* data = GameDataManager::Instance()) {
        if (const WorldStaticData* world = data->WorldStaticData(data->LastPlayedWorldNumForCurrentPlayer()))
            environment = EnvironmentForWorldName(world->Name());
    }
    if (EnvironmentManager* manager = _environment.Get())
        manager->SetEnvironmentType(static_cast<EnvironmentManager::EnvironmentTypeEnum>(environment));

    // The two materials and the mesh are shared by the segments, so changing one later changes
    // each segment that uses it.
    auto stone = std::make_shared<engine::Material>("lit");
    stone->SetColor("_Color", LevelBuilder::NeutralColor(environment));
    stone->SetFloat("_Pattern", LevelBuilder::kPatternPlain);
    auto red = std::make_shared<engine::Material>("lit");
    red->SetColor("_Color", LevelBuilder::kRedColor);
    red->SetFloat("_Pattern", LevelBuilder::kPatternStripes);
    // The box is 0.06 shorter than the spacing, which leaves a thin gap between neighbours: 3.94
    // long on a pitch of 4.
    auto mesh = std::make_shared<engine::Mesh>(engine::Mesh::Box({_segmentLength - 0.06f, 0.8f, LevelBuilder::kPlatformDepth}));
    // Starts two segments behind the character. With the character at x = 0 and a length of 4,
    // startX is -8, the centres run from -6 to 30 and the track covers -8 to 32.
    const float startX = _character ? _character->transform().position().x - 2 * _segmentLength : 0.0f;
    for (int i = 0; i < kSegments; ++i) {
        engine::GameObject* segment = engine::GameObject::Create("TrackSegment", gameObject().scene());
        segment->transform().SetPosition({startX + (static_cast<float>(i) + 0.5f) * _segmentLength, -0.4f, 0.0f});
        auto* renderer = segment->AddComponent<engine::MeshRenderer>();
        renderer->mesh = mesh;
        // Indices 2, 5 and 8 are red. As 10 is not a multiple of 3, the step from 8 round to the
        // next 2 is four segments, not three.
        renderer->material = i % 3 == 2 ? red : stone;  // the character skates in red: red and stone only
        _segmentObjects[static_cast<size_t>(i)] = segment;
    }
}

void MainMenuBackground::Update() {
    // One step for both movers keeps the distance between character and camera constant.
    const float step = _speed * engine::Time::deltaTime();
    for (engine::GameObject* mover : {_character.Get(), _cameraRig.Get()}) {
        if (mover == nullptr) continue;
        engine::Vector3 p = mover->transform().position();
        p.x += step;
        mover->transform().SetPosition(p);
    }
    engine::GameObject* rig = _cameraRig.Get();
    if (rig == nullptr) return;
    const float behind = rig->transform().position().x - kBehindCamera;
    for (auto& ref : _segmentObjects) {
        engine::GameObject* segment = ref.Get();
        if (segment == nullptr) continue;
        engine::Vector3 p = segment->transform().position();
        // Compares the segment's front edge, so it moves only once it is wholly behind the limit.
        // With the rig at 20 the limit is 6: a segment centred at 2 ends at 4 and jumps to 42.
        if (p.x + _segmentLength / 2 < behind) {
            // Adding the whole pool length, rather than setting a position, keeps the spacing to
            // the neighbours.
            p.x += kSegments * _segmentLength;
            segment->transform().SetPosition(p);
        }
    }
}
