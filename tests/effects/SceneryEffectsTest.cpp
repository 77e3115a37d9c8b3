/*
 * Checks scenery effects through what they leave behind: global shader values, the current skybox,
 * log entries, transforms and generated meshes. Tests that load materials write small JSON files
 * into a temporary content folder, which becomes the resource root while the test runs. Components
 * are given their fields, a headless engine is stepped a known number of frames, and the outcome
 * is compared with a table of cases. The resource root, the material cache, the skybox and the
 * time scale are shared by the whole program, so the tests put them back or clear them around
 * their own work.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Resources.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "game/effects/BGMountain.h"
#include "game/effects/CustomFog.h"
#include "game/effects/SceneryMesh.h"
#include "game/effects/SkyPicker.h"
#include "game/gameplay/EnvironmentManager.h"
#include "support/TempFolder.h"

using namespace engine;
using Env = EnvironmentManager::EnvironmentTypeEnum;

namespace {

// A content folder of its own for the duration of a test.
struct ContentFolder {
  TempFolder folder;
  // Read while the members initialise, which is before the constructor body changes the root, so
  // this holds the root to go back to.
  std::string previousRoot = Resources::Root();
  ContentFolder() {
    Resources::SetRoot(folder.Path().string());
    // Loaded materials are cached by name. Without clearing, a name such as skybox/Ocean0 could
    // return the material of an earlier folder.
    MaterialLibrary::UnloadAll();
  }
  // The body runs before the members are destroyed, so the root no longer points at the temporary
  // folder by the time that folder object goes away.
  ~ContentFolder() {
    Resources::SetRoot(previousRoot);
    MaterialLibrary::UnloadAll();
  }
  void Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a test loads it.
    std::ofstream(path) << text;
  }
  // `zenith` is pasted into the JSON as it stands, so it must be valid JSON itself: an array or a
  // quoted string. The default's blue of 0.8 is what the ambient light check further down expects.
  void WriteSky(const std::string& name, const std::string& zenith = "[0.2, 0.4, 0.8, 1]") {
    Write("skybox/" + name + ".material.json",
          R"({"shader": "sky", "values": {"_ZenithColor": )" + zenith + R"(, "_HorizonColor": "#CCDDEE"}})");
  }
};

// Gives -1 in each channel when the global is unset or holds another type, so a missing value
// shows up as a failed comparison and std::get is never reached with the wrong type.
Color GlobalColor(const char* name) {
  const ShaderValue* v = Shader::GetGlobal(name);
  return v && std::holds_alternative<Color>(*v) ? std::get<Color>(*v) : Color{-1, -1, -1, -1};
}
float GlobalFloat(const char* name) {
  const ShaderValue* v = Shader::GetGlobal(name);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : -1.0f;
}

void AddEnvironment(Env type) {
  GameObject* go = GameObject::Create("LevelManagers");
  go->AddComponent<EnvironmentManager>()->SetEnvironmentType(type);
}

}  // namespace

// The fog takes the colour of the level's environment and multiplies all four channels by the
// exposure. Its start and end distances are passed on unchanged.
TEST(CustomFog, ColourComesFromTheEnvironmentTimesExposure) {
  struct Case {
    bool hasEnvironment;
    int type;
    Color expected;
  };
  const Color ocean{0.5f, 0.6f, 0.7f, 1}, green{0.2f, 0.8f, 0.2f, 1}, jungle{0.1f, 0.5f, 0.3f, 1},
      halloween{0.4f, 0.1f, 0.3f, 1};
  // The ocean colour is the fallback: it is expected without an environment manager, where the
  // type column is ignored, and for 7, a type that has no colour of its own.
  const Case cases[] = {{false, 0, ocean},    {true, 0, ocean},     {true, 1, green},
                        {true, 2, jungle},    {true, 3, halloween}, {true, 7, ocean}};
  for (const Case& c : cases) {
    // A new engine for each case, so the fog and environment objects of one case are gone before
    // the next begins.
    HeadlessEngine engine;
    if (c.hasEnvironment) AddEnvironment(static_cast<Env>(c.type));
    GameObject* go = GameObject::Create("Fog");
    go->SetActive(false);
    auto* fog = go->AddComponent<CustomFog>();
    fog->_oceanFogColor = ocean;
    fog->_greenFogColor = green;
    fog->_jungleFogColor = jungle;
    fog->_halloweenFogColor = halloween;
    fog->_fogExposure = 0.5f;
    fog->_fogStart = 12;
    fog->_fogEnd = 90;
    go->SetActive(true);
    engine.Step(1);
    const Color got = GlobalColor("_FogColor");
    // Alpha is scaled too: an opaque colour at exposure 0.5 ends at 0.5. Green, for example,
    // becomes (0.1, 0.4, 0.1, 0.5).
    const Color want{c.expected.r * 0.5f, c.expected.g * 0.5f, c.expected.b * 0.5f, 0.5f};
    EXPECT_NEAR(got.r, want.r, 1e-6f) << "environment " << c.type << " present " << c.hasEnvironment;
    EXPECT_NEAR(got.g, want.g, 1e-6f);
    EXPECT_NEAR(got.b, want.b, 1e-6f);
    EXPECT_NEAR(got.a, want.a, 1e-6f);
    EXPECT_EQ(GlobalFloat("_FogStart"), 12);
    EXPECT_EQ(GlobalFloat("_FogEnd"), 90);
  }
}

// Choose maps a draw from 0 up to but not including 1 to an index. Passing the draw in, instead of
// rolling inside, lets the test sweep the range and collect what can be reached.
TEST(SkyPicker, ChoosesAmongTheSkiesOfTheLevelsEnvironment) {
  auto skies = [](std::initializer_list<const char*> names) {
    std::vector<NamedMaterial> out;
    for (const char* n : names) out.push_back({n, std::make_shared<Material>("sky")});
    return out;
  };
  const auto all = skies({"Green", "Halloween", "HalloweenEmber", "Jungle", "Ocean", "OceanBright"});
  HeadlessEngine engine;
  GameObject* go = GameObject::Create("LevelManagers");
  auto* environment = go->AddComponent<EnvironmentManager>();
  struct Case {
    Env type;
    std::set<int> reachable;  // every index some draw picks
  };
  // The indices refer to the full list, not to the matching part of it: Ocean gives 4 and 5.
  // HalloweenEmber counts for Halloween, so a longer name that begins with the environment's name
  // matches too.
  const Case cases[] = {{Env::Ocean, {4, 5}}, {Env::Green, {0}}, {Env::Jungle, {3}}, {Env::Halloween, {1, 2}}};
  for (const Case& c : cases) {
    environment->SetEnvironmentType(c.type);
    std::set<int> picked;
    for (float draw = 0; draw < 1; draw += 0.01f) picked.insert(SkyPicker::Choose(all, environment, draw));
    EXPECT_EQ(picked, c.reachable) << "environment " << static_cast<int>(c.type);
  }
  // No environment manager, or none of the names matching: any sky of the folder.
  std::set<int> anyPicked, unmatched;
  // The environment is still Halloween from the last case above, and neither of these names
  // matches it.
  const auto others = skies({"Dawn", "Dusk"});
  for (float draw = 0; draw < 1; draw += 0.01f) {
    anyPicked.insert(SkyPicker::Choose(all, nullptr, draw));
    unmatched.insert(SkyPicker::Choose(others, environment, draw));
  }
  EXPECT_EQ(anyPicked.size(), all.size());
  EXPECT_EQ(unmatched, (std::set<int>{0, 1}));
  // With no skies there is no valid index, so callers must check for -1 before using the result.
  EXPECT_EQ(SkyPicker::Choose({}, environment, 0.5f), -1);
}

TEST(SkyPicker, SetsTheSkyFromTheSkyboxFolderAndSwitchesItselfOff) {
  struct Case {
    int skyCount;
    const char* objectName;
    bool skySet;
    int errors, warnings;
  };
  const Case cases[] = {
      {1, "Sky", true, 0, 1},       // one sky: the warning, and that sky is used
      {7, "Sky", true, 0, 0},       // a full set: no warning
      {0, "Sky", false, 1, 0},      // nothing in the folder: the error, the sky stays as it was
      {3, "Clouds", false, 0, 0},   // not the sky object: nothing happens
  };
  for (const Case& c : cases) {
    // Declared before the engine and therefore destroyed after it, so the engine is torn down
    // while the content root is still in place.
    ContentFolder content;
    for (int i = 0; i < c.skyCount; ++i) content.WriteSky("Ocean" + std::to_string(i));
    HeadlessEngine engine;
    // The skybox outlives an engine, so it is cleared here. Otherwise the sky of an earlier case
    // would make a later one look as if it had set its own.
    RenderSettings::SetSkybox(nullptr);
    LogCapture log;
    GameObject* go = GameObject::Create(c.objectName);
    go->AddComponent<SkyPicker>();
    engine.Step(1);
    EXPECT_EQ(RenderSettings::skybox() != nullptr, c.skySet) << c.skyCount << " skies on '" << c.objectName << "'";
    // Switching off means the whole object, and it happens once a sky has been set. After the
    // error, or on an object with another name, the object stays active.
    EXPECT_EQ(go->activeSelf(), !c.skySet);
    EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    if (c.skyCount == 1) {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "Skybox ²ÄÖÊÊýÁ¿²»×ã 7 ¸ö£¬µ±Ç°ÊýÁ¿£º1"));
      // Compares pointers: the picker's sky is the very material that the library keeps in its
      // cache.
      EXPECT_EQ(RenderSettings::skybox(), MaterialLibrary::Load("skybox/Ocean0"));
      // The ambient light follows the sky.
      const Color ambient = GlobalColor("_AmbientSkyColor");
      EXPECT_NEAR(ambient.b, 0.8f, 1e-6f);
    }
    if (c.errors) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, "Î´ÔÚ Resources/skybox ÖÐÕÒµ½ÈÎºÎ Skybox ²ÄÖÊ"));
    }
  }
  RenderSettings::SetSkybox(nullptr);
}

TEST(MaterialLibrary, ReadsNamedValuesAndNamesTheFileAndFieldOfAnError) {
  ContentFolder content;
  // The JSON form decides the type of a value: a number becomes a float, arrays of two, three and
  // four numbers become a Vector2, a Vector3 and a colour, and a hex string becomes a colour as
  // well.
  content.Write("skybox/Good.material.json", R"({"shader": "sky", "renderQueue": 1000, "values": {
      "_SunSize": 0.05, "_Offset": [1, 2], "_SunDirection": [0.3, 0.4, 1], "_ZenithColor": [0.1, 0.2, 0.3, 1],
      "_HorizonColor": "#FF800080"}})");
  content.Write("skybox/BadValue.material.json", R"({"values": {"_SunSize": "big"}})");
  content.Write("skybox/BadField.material.json", R"({"shdaer": "sky"})");
  content.Write("skybox/NotJson.material.json", "{ nope");
  content.Write("skybox/readme.txt", "not a material");

  std::shared_ptr<Material> good = MaterialLibrary::Load("skybox/Good");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->shaderName, "sky");
  EXPECT_EQ(good->renderQueue, 1000);
  EXPECT_FLOAT_EQ(good->GetFloat("_SunSize"), 0.05f);
  EXPECT_TRUE(std::holds_alternative<Vector2>(good->values().find("_Offset")->second));
  EXPECT_TRUE(std::holds_alternative<Vector3>(good->values().find("_SunDirection")->second));
  EXPECT_FLOAT_EQ(good->GetColor("_ZenithColor").b, 0.3f);
  // The digits are read in the order red, green, blue, alpha: FF is 255 / 255 = 1, and 80 is 128 /
  // 255, about 0.502.
  const Color hex = good->GetColor("_HorizonColor");
  EXPECT_FLOAT_EQ(hex.r, 1);
  EXPECT_NEAR(hex.g, 128 / 255.0f, 1e-6f);
  EXPECT_NEAR(hex.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(MaterialLibrary::Load("skybox/Good"), good);  // cached

  struct Case {
    const char* name;
    const char* messagePart;
  };
  // Each message must name the file or asset at fault, and the field where there is one. The last
  // name is turned down as a name, which is a different error from a material that was not found.
  const Case errors[] = {{"skybox/BadValue", "BadValue.material.json: field 'values': '_SunSize': expected"},
                         {"skybox/BadField", "BadField.material.json: unknown field 'shdaer'"},
                         {"skybox/NotJson", "NotJson.material.json"},
                         {"skybox/Missing", "no material named 'skybox/Missing'"},
                         {"../escape", "invalid asset name '../escape'"}};
  for (const Case& c : errors) {
    std::string error;
    EXPECT_EQ(MaterialLibrary::Load(c.name, error), nullptr) << c.name;
    EXPECT_NE(error.find(c.messagePart), std::string::npos) << c.name << ": " << error;
  }

  // Capturing starts after the single loads above, so the count below covers LoadAll alone: one
  // error each for BadValue, BadField and NotJson.
  LogCapture log;
  const std::vector<NamedMaterial> all = MaterialLibrary::LoadAll("skybox");
  ASSERT_EQ(all.size(), 1u);  // the broken ones are logged and left out, the text file ignored
  EXPECT_EQ(all[0].name, "Good");
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST(BGMountain, RisesFromTheStartOffsetAlongTheCurveOnGameTime) {
  HeadlessEngine engine;
  GameObject* range = GameObject::Create("Range");
  range->SetActive(false);
  GameObject* mesh = GameObject::Create("Mesh");
  mesh->transform().SetParent(&range->transform(), false);
  auto* mountain = range->AddComponent<BGMountain>();
  mountain->_mesh = Ref<Transform>(&mesh->transform());
  mountain->_startOffset = {0, -6, 2};
  mountain->_introDuration = 2;
  mountain->_animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
  // Lets game time pass before the range is switched on, so the rise has to count from its
  // activation and not from the start of the engine.
  engine.Step(1);
  range->SetActive(true);  // starts the rise: at the start offset at once
  EXPECT_NEAR(mesh->transform().localPosition().y, -6, 1e-5f);

  // Switched on between frames: each frame's end places the mesh at the game time counted so far,
  // so after k frames of 1/60 s it stands at offset × (1 − k / 120).
  struct Check {
    int frames;
    float fraction;
  };
  // Frames are counted per step but fractions from the start: after 30 of 120 frames y is -6 ×
  // 0.75 = -4.5 and z is 2 × 0.75 = 1.5, and after 60 frames they are -3 and 1.
  const Check checks[] = {{30, 30 / 120.0f}, {30, 60 / 120.0f}, {30, 90 / 120.0f}};
  for (const Check& c : checks) {
    engine.Step(c.frames);
    EXPECT_NEAR(mesh->transform().localPosition().y, -6 * (1 - c.fraction), 1e-3f);
    EXPECT_NEAR(mesh->transform().localPosition().z, 2 * (1 - c.fraction), 1e-3f);
  }
  Time::SetTimeScale(0);  // paused: the rise waits
  engine.Step(1);
  // The reference is taken after one paused frame, so the 60 frames that follow are compared with
  // a position that has already settled.
  const float held = mesh->transform().localPosition().y;
  engine.Step(60);
  EXPECT_NEAR(mesh->transform().localPosition().y, held, 1e-6f);
  // Makes sure that the pause fell in the middle of the rise. A mesh that had already arrived
  // would hold still as well and prove nothing.
  EXPECT_LT(held, -0.5f);
  Time::SetTimeScale(1);
  engine.Step(40);
  // More than the 30 frames still needed have passed. The comparison is exact, so the end is
  // placed at zero and not merely approached.
  EXPECT_EQ(mesh->transform().localPosition(), (Vector3{0, 0, 0}));

  range->SetActive(false);  // switched on again: the rise starts over
  range->SetActive(true);
  EXPECT_NEAR(mesh->transform().localPosition().y, -6, 1e-5f);
}

// Outlines are generated: every seed must give a simple outline the extruder can triangulate.
TEST(SceneryMesh, EveryShapeBuildsForEverySeed) {
  using Shape = SceneryMesh::SceneryShapeEnum;
  struct Case {
    Shape shape;
    Vector3 size;
  };
  // Sizes run from very wide and low to narrow and tall. With 60 seeds and three counts, the five
  // cases build 900 meshes.
  const Case cases[] = {{Shape::Mountains, {300, 20, 4}}, {Shape::Mountains, {8, 30, 1}}, {Shape::Rock, {3, 4, 2}},
                        {Shape::Pillar, {1.4f, 6, 1.4f}}, {Shape::Tree, {2, 5, 1}}};
  for (const Case& c : cases)
    for (int seed = 0; seed < 60; ++seed)
      for (int count : {1, 4, 13}) {
        const Mesh m = SceneryMesh::Build(c.shape, c.size, count, seed, 0.7f);
        ASSERT_GT(m.triangleCount(), 0) << "shape " << static_cast<int>(c.shape) << " seed " << seed << " count " << count;
        EXPECT_NEAR(m.bounds().min.y, 0, 1e-4f);
        // The size is an upper limit and not an exact height: an outline may stay lower. Sideways
        // the shape must fit within half the width on either side of x = 0, so 300 allows -150 to
        // 150.
        EXPECT_LE(m.bounds().max.y, c.size.y + 1e-3f);
        EXPECT_GE(m.bounds().min.x, -c.size.x / 2 - 1e-3f);
        EXPECT_LE(m.bounds().max.x, c.size.x / 2 + 1e-3f);
        ASSERT_EQ(m.colors.size(), m.positions.size());
      }
}
