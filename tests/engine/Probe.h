#pragma once
// Test helpers for engine/base: a behaviour that writes its lifecycle calls to a shared trace,
// and a system that marks the engine phases in the same trace.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/System.h"
#include "engine/base/Time.h"

namespace probe {

inline std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}
inline void Mark(const std::string& s) { Trace().push_back(s); }
inline std::string Frame(const char* prefix) { return prefix + std::to_string(engine::Time::frameCount()); }

// Records "label.Hook" for every lifecycle call; frame calls only when recordFrames is set.
struct Probe : engine::Behaviour {
  explicit Probe(std::string label_ = "p", bool recordFrames_ = false)
      : label(std::move(label_)), recordFrames(recordFrames_) {}
  std::string label;
  bool recordFrames;
  std::function<void(Probe&)> onUpdate;  // runs inside Update
  std::function<void(Probe&)> onAwake;

  void Rec(const char* hook) { Mark(label + "." + hook); }
  void Awake() override {
    Rec("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void Update() override {
    if (recordFrames) Rec("Update");
    if (onUpdate) onUpdate(*this);
  }
  void FixedUpdate() override {
    if (recordFrames) Rec("FixedUpdate");
  }
  void LateUpdate() override {
    if (recordFrames) Rec("LateUpdate");
  }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }
};

inline Probe* AddProbe(engine::GameObject* go, std::string label, bool recordFrames = false) {
  return go->AddComponent<Probe>(std::move(label), recordFrames);
}

// Marks the engine's own phases: "P<frame>" per physics step, "E<frame>" at end of frame.
struct PhaseMarks : engine::EngineSystem {
  int physicsSteps = 0;
  bool mark = true;
  PhaseMarks() { engine::Systems::Add(this); }
  ~PhaseMarks() override { engine::Systems::Remove(this); }
  void PhysicsStep(float) override {
    ++physicsSteps;
    if (mark) Mark(Frame("P"));
  }
  void EndOfFrame() override {
    if (mark) Mark(Frame("E"));
  }
};

}  // namespace probe
