/*
 * Loads animation clips from JSON and keeps them in a cache keyed by file path. Load resolves the
 * name to a file, returns the cached clip if there is one, and otherwise reads the document and
 * hands it to Parse, which reads curves and then events through one Reader that tracks the
 * location for messages. Errors come in two grades: malformed data rejects the whole clip, while a
 * well-formed curve whose target doesn't resolve is dropped and logged. ClipTime maps a running
 * time into the clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "engine/anim/AnimAssetReader.h"
#include "engine/base/Log.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {

// The cache owns the clips. Each sits behind its own unique_ptr, so adding more clips never moves
// one that was handed out.
std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>>& ClipCache() {
    static std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> cache;
    return cache;
}

// Has two ways to report trouble. False means the curve is malformed and the reader holds the
// error; true with `keep` false means it is well formed but its target can't be animated, with the
// reason in `problem`.
bool ReadCurve(animdetail::Reader& r, const Json& j, AnimationClipCurve& out, bool& keep, std::string& problem) {
    if (!j.is_object()) return r.Fail(Expected("{\"path\", \"type\", \"field\", \"curve\"}", j));
    if (!r.OnlyKeys(j, {"path", "type", "field", "curve", "comment"})) return false;
    std::string type, field;
    if (!r.String(j, "path", out.path, false) || !r.String(j, "type", type, true) || !r.String(j, "field", field, true))
        return false;
    auto curve = j.find("curve");
    if (curve == j.end()) return r.Fail("'curve' is missing");
    ReadContext context;
    if (!FieldCodec<AnimationCurve>::Read(out.curve, *curve, context)) return r.Fail("'curve': " + context.error);
    // Parse takes the last key of every curve it gets back, so an empty curve must not pass.
    if (out.curve.length() == 0) return r.Fail("'curve' has no keys");
    std::string error;
    keep = out.property.Resolve(type, field, error);
    // Goes into `problem` and not through Fail, which would record it as the error of the whole
    // clip.
    if (!keep) problem = r.where() + " (path '" + out.path + "', type '" + type + "', field '" + field + "'): " + error;
    return true;
}

bool ReadEvent(animdetail::Reader& r, const Json& j, AnimationEvent& out) {
    if (!j.is_object()) return r.Fail(Expected("{\"time\", \"function\"}", j));
    if (!r.OnlyKeys(j, {"time", "function", "argument", "comment"})) return false;
    // Reader::Number treats an absent key as success and leaves the value alone, so a required
    // number needs its own check.
    if (!j.contains("time")) return r.Fail("'time' is missing");
    if (!r.Number(j, "time", out.time) || !r.String(j, "function", out.function, true)) return false;
    // Written as a negated comparison so that NaN, which fails every comparison, is refused as
    // well.
    if (!(out.time >= 0.0f) || !std::isfinite(out.time)) return r.Fail("'time' must be 0 or more");
    if (out.function.empty()) return r.Fail("'function' is empty");
    auto argument = j.find("argument");
    // An explicit null means the same as no argument.
    if (argument == j.end() || argument->is_null()) return true;
    if (argument->is_boolean()) {
        out.argumentKind = AnimationEvent::ArgumentKind::Bool;
        out.number = argument->get<bool>() ? 1.0f : 0.0f;
    } else if (argument->is_number_integer()) {
        // Tested before the general number case, which would match integers too: 3 becomes an Int,
        // 3.0 a Float. The value is stored as a float, so it is exact only up to 2^24.
        out.argumentKind = AnimationEvent::ArgumentKind::Int;
        out.number = static_cast<float>(argument->get<int64_t>());
    } else if (argument->is_number()) {
        out.argumentKind = AnimationEvent::ArgumentKind::Float;
        out.number = argument->get<float>();
    } else if (argument->is_string()) {
        out.argumentKind = AnimationEvent::ArgumentKind::String;
        out.text = argument->get<std::string>();
    } else {
        return r.Fail("'argument': " + Expected("a number, bool or string", *argument));
    }
    return true;
}

}  // namespace

// Bool, Int and Float share the one `number` member, and `argumentKind` decides which type it is
// turned back into.
Value AnimationEvent::argument() const {
    switch (argumentKind) {
        case ArgumentKind::Bool: return Value(number != 0.0f);
        case ArgumentKind::Int: return Value(static_cast<int>(number));
        case ArgumentKind::Float: return Value(number);
        case ArgumentKind::String: return Value(std::string_view(text));
        case ArgumentKind::None: break;
    }
    return Value();
}

float AnimationClip::ClipTime(float seconds) const {
    // Also keeps a zero length away from fmod, which would return NaN.
    if (length <= 0.0f) return 0.0f;
    if (loop) {
        // fmod keeps the sign of its first argument, hence the correction below. With length 2, 5
        // s maps to 1 and -0.5 s to 1.5. A looping clip is back at 0 at exactly its length, while
        // a clip without loop holds at the length.
        const float t = std::fmod(seconds, length);
        return t < 0.0f ? t + length : t;
    }
    return std::clamp(seconds, 0.0f, length);
}

// Fills `out` as it goes, so after a failure it may be partly filled and should be discarded.
// Dropped curves are appended to `problems` and don't make the result false.
bool AnimationClip::Parse(const Json& json, std::string_view displayPath, AnimationClip& out, std::string& error,
                          std::vector<std::string>& problems) {
    animdetail::Reader r{std::string(displayPath)};
    out.displayPath = std::string(displayPath);
    const auto failed = [&] {
        error = r.error;
        return false;
    };
    if (!json.is_object()) {
        r.Fail(Expected("a clip {\"curves\": [...], \"events\": [...]}", json));
        return failed();
    }
    if (!r.OnlyKeys(json, {"length", "loop", "curves", "events", "comment"})) return failed();
    // -1 stands for "no length given". A negative length in the file can't be mistaken for it,
    // since the check below refuses it.
    float length = -1.0f;
    if (!r.Number(json, "length", length) || !r.Bool(json, "loop", out.loop)) return failed();
    if (json.contains("length") && !(length >= 0.0f && std::isfinite(length))) {
        r.Fail("'length' must be 0 or more");
        return failed();
    }
    float lastTime = 0.0f;
    if (auto curves = json.find("curves"); curves != json.end()) {
        if (!curves->is_array()) {
            r.Fail("'curves': " + Expected("a list", *curves));
            return failed();
        }
        for (size_t i = 0; i < curves->size(); ++i) {
            // The index is the place in the file's list, so it still fits after earlier curves
            // were dropped.
            animdetail::Reader::Scope scope(r, "curve " + std::to_string(i));
            AnimationClipCurve curve;
            bool keep = false;
            std::string problem;
            if (!ReadCurve(r, (*curves)[i], curve, keep, problem)) return failed();
            // Done before the curve is kept or dropped, so an unresolved target doesn't change the
            // length derived for the clip.
            lastTime = std::max(lastTime, curve.curve.keys().back().time);
            if (keep) out.curves.push_back(std::move(curve));
            else problems.push_back(std::move(problem));
        }
    }
    if (auto events = json.find("events"); events != json.end()) {
        if (!events->is_array()) {
            r.Fail("'events': " + Expected("a list", *events));
            return failed();
        }
        for (size_t i = 0; i < events->size(); ++i) {
            animdetail::Reader::Scope scope(r, "event " + std::to_string(i));
            AnimationEvent event;
            if (!ReadEvent(r, (*events)[i], event)) return failed();
            lastTime = std::max(lastTime, event.time);
            out.events.push_back(std::move(event));
        }
        // Stable, so events at the same time keep the order they have in the file.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // A given length wins, even 0. Otherwise the latest key or event decides: a last key at 1.5 s
    // and an event at 2 s give 2 s.
    out.length = length >= 0.0f ? length : lastTime;
    // Can fail only when a length was given, as a derived one covers every event. Curve keys past
    // a given length are accepted.
    for (const AnimationEvent& event : out.events) {
        if (event.time > out.length) {
            r.Fail(fmt::format("event '{}' at {:g} s lies after the clip's length ({:g} s)", event.function, event.time, out.length));
            return failed();
        }
    }
    return true;
}

// Returns a clip owned by the cache, or null with `error` set. The pointer is valid until
// UnloadAll.
const AnimationClip* AnimationClip::Load(std::string_view name, std::string& error) {
    const std::string resource = "anim/" + std::string(name);
    std::optional<std::string> path = Resources::FilePath(resource, ".clip.json", error);
    if (!path) return nullptr;
    auto& cache = ClipCache();
    if (auto it = cache.find(*path); it != cache.end()) return it->second.get();
    const std::string display = Resources::DisplayPath(resource, ".clip.json");
    // Cleared so that an empty text after the read means that no reason was given, which is then
    // reported as a missing clip.
    error.clear();
    std::shared_ptr<const Json> json = Resources::ReadJsonDocument(*path, display, error);
    if (!json) {
        if (error.empty()) error = display + ": no such animation clip";
        return nullptr;
    }
    auto clip = std::make_unique<AnimationClip>();
    clip->name = std::string(name);
    std::vector<std::string> problems;
    // A rejected clip is freed here and never cached, so the next Load of it reads the document
    // again.
    if (!Parse(*json, display, *clip, error, problems)) return nullptr;
    // Reached only when the clip was just parsed; later loads served from the cache don't repeat
    // these messages.
    for (const std::string& problem : problems) Log::Error(problem);
    return cache.emplace(*path, std::move(clip)).first->second.get();
}

// Destroys the clips, so every pointer obtained from Load dangles afterwards and must no longer be
// used.
void AnimationClip::UnloadAll() { ClipCache().clear(); }

}  // namespace engine
