/*
 * Ties members of the probe types to text names, so that scene and game data can set fields and
 * calls can reach methods by name. Each Describe fills the TypeInfo it is handed, and the macros
 * at the end register the component types. Mover also records its hook calls in one list that
 * every instance shares.
 */
#include "TestComponents.h"

// Only ProbeColor gets names for its values here; ProbeFlags and ProbeWide are declared without a
// name table.
DICHROMA_ENUM(ProbeColor, {"Undefined", ProbeColor::Undefined}, {"Red", ProbeColor::Red}, {"Blue", ProbeColor::Blue})

void ProbeLevel::Describe(engine::TypeInfo<ProbeLevel>& t) {
    t.Field("_sceneName", &ProbeLevel::_sceneName).Field("_gold", &ProbeLevel::_gold);
}

void ProbeWorld::Describe(engine::TypeInfo<ProbeWorld>& t) {
    t.Field("_name", &ProbeWorld::_name).Field("_levels", &ProbeWorld::_levels);
}

void ProbeGameData::Describe(engine::TypeInfo<ProbeGameData>& t) {
    t.Field("_version", &ProbeGameData::_version).Field("_worlds", &ProbeGameData::_worlds);
}
DICHROMA_DESCRIBED(ProbeGameData)

std::vector<std::string>& Mover::Log() {
    // Built on the first call and kept until the program ends, so entries pile up across tests
    // unless a caller clears the list through the returned reference.
    static std::vector<std::string> log;
    return log;
}

void Mover::Describe(engine::TypeInfo<Mover>& t) {
    // _pushed and _color are not described as fields; Push and SetColor are the named ways to
    // change them. The methods cover no argument and one argument of several types.
    t.Field("_speed", &Mover::_speed)
        .Field("_label", &Mover::_label)
        .Field("_partner", &Mover::_partner)
        .Field("_target", &Mover::_target)
        .Field("_points", &Mover::_points)
        .Method("Boost", &Mover::Boost)
        .Method("Rename", &Mover::Rename)
        .Method("Stop", &Mover::Stop)
        .Method("Push", &Mover::Push)
        .Method("Follow", &Mover::Follow)
        .Method("SetColor", &Mover::SetColor);
}

void Mover::Awake() {
    // The partner may be unset, and the entry then ends in "partner=none" instead of a path.
    Mover* partner = _partner.Get();
    Log().push_back("Awake " + engine::ObjectPath(gameObject()) + " partner=" +
                    (partner ? engine::ObjectPath(partner->gameObject()) : std::string("none")));
}

void Mover::OnEnable() { Log().push_back("OnEnable " + engine::ObjectPath(gameObject())); }

void Listener::Describe(engine::TypeInfo<Listener>& t) { t.Method("Stop", &Listener::Stop); }

void KindsProbe::Describe(engine::TypeInfo<KindsProbe>& t) {
    t.Field("_flag", &KindsProbe::_flag)
        .Field("_count", &KindsProbe::_count)
        .Field("_small", &KindsProbe::_small)
        .Field("_speed", &KindsProbe::_speed)
        .Field("_precise", &KindsProbe::_precise)
        .Field("_label", &KindsProbe::_label)
        .Field("_color", &KindsProbe::_color)
        .Field("_flags", &KindsProbe::_flags)
        .Field("_wide", &KindsProbe::_wide)
        .Field("_big", &KindsProbe::_big)
        .Field("_offset", &KindsProbe::_offset)
        .Field("_position", &KindsProbe::_position)
        .Field("_tint", &KindsProbe::_tint)
        .Field("_rotation", &KindsProbe::_rotation)
        .Field("_curve", &KindsProbe::_curve)
        .Field("_gradient", &KindsProbe::_gradient)
        .Field("_numbers", &KindsProbe::_numbers)
        .Field("_names", &KindsProbe::_names)
        .Field("_level", &KindsProbe::_level)
        .Field("_levels", &KindsProbe::_levels)
        .Field("_gameData", &KindsProbe::_gameData)
        .Field("_object", &KindsProbe::_object)
        .Field("_mover", &KindsProbe::_mover)
        .Field("_prefab", &KindsProbe::_prefab)
        .Field("_mask", &KindsProbe::_mask);
}

DICHROMA_COMPONENT(Mover)
DICHROMA_COMPONENT(Listener)
DICHROMA_COMPONENT(Clicker)
DICHROMA_REGISTER_COMPONENT(Plain);
DICHROMA_COMPONENT(KindsProbe)
DICHROMA_COMPONENT(ProbeSpace::Namespaced)
