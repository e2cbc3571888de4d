/*
 * Turns the clip file into per-state entries and builds finished clips from them on request. Load
 * fills defaults_ and units_; Find picks one entry for a unit and state; Clip copies it, adds
 * frames from FramesFor and works out the frame rate if the file gave none. Apply does this for
 * each state of a unit and hands the clips to an Animator. The animator holds its own copies, so a
 * later Load doesn't change them until Apply runs again.
 */
#include "engine/AnimationClipLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/Json.h"
#include "base/Log.h"
#include "engine/Animator.h"
#include "engine/ArtLibrary.h"
#include "engine/SpriteLibrary.h"

namespace engine {
namespace {

// Reads one state into clip, leaving defaults for absent keys. The length must be read before the
// events, because each event time is checked against it.
bool ReadState(const std::string& name, const base::Json& j, AnimationClip& clip, std::string& frames,
               bool& rateGiven, std::string& error) {
  if (!j.is_object()) {
    error = "state " + name + " is not an object";
    return false;
  }
  clip.name = name;
  auto number = [&](const char* key, float& out) {
    if (!j.contains(key)) return true;
    std::optional<double> v = base::GetDouble(j[key]);
    // Written as a negated >= so that NaN is refused too. The same 0 to 3600 range applies to
    // length and frameRate.
    if (!v || !(*v >= 0.0) || *v > 3600.0) {
      error = "state " + name + ": " + key + " is not a time";
      return false;
    }
    out = static_cast<float>(*v);
    return true;
  };
  if (!number("length", clip.length)) return false;
  // Remembered apart from the value, since Clip derives a rate when none was given and could not
  // tell the default from a chosen one.
  rateGiven = j.contains("frameRate");
  if (!number("frameRate", clip.frameRate)) return false;
  if (j.contains("loop")) clip.loop = base::GetBool(j["loop"]).value_or(clip.loop);
  if (j.contains("frames") && j["frames"].is_string()) frames = j["frames"].get<std::string>();
  clip.events.clear();
  if (j.contains("events")) {
    if (!j["events"].is_array()) {
      error = "state " + name + ": events is not a list";
      return false;
    }
    for (const auto& e : j["events"]) {
      AnimationEvent ev;
      if (!e.is_object() || !e.contains("function") || !e["function"].is_string()) {
        error = "state " + name + ": an event without a function";
        return false;
      }
      ev.functionName = e["function"].get<std::string>();
      std::optional<double> t = e.contains("time") ? base::GetDouble(e["time"]) : std::optional<double>(0.0);
      // The small tolerance covers float rounding: a length of 0.7 is stored as about 0.69999999,
      // and an event at 0.7 must still count as inside.
      if (!t || *t < 0.0 || *t > clip.length + 1e-6) {
        error = "state " + name + ": event " + ev.functionName + " is outside the clip";
        return false;
      }
      ev.time = static_cast<float>(*t);
      if (e.contains("int")) ev.intParameter = static_cast<int>(base::GetInt64(e["int"]).value_or(0));
      clip.events.push_back(std::move(ev));
    }
    // Animator fires events in list order, so they must be in time order; the stable sort keeps
    // the file's order for events at the same time.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  return true;
}

// Art animations that a unit may lack, and what stands in for them.
std::vector<std::string> FallbackChain(const std::string& animation) {
  // Names are tried from left to right until one has frames, so a unit without skill art shows its
  // attack, then its base.
  if (animation == "skill") return {"skill", "attack", "base"};
  if (animation == "die") return {"die", "hit", "base"};
  return {animation, "base"};
}

}  // namespace

AnimationClipLibrary& AnimationClipLibrary::Instance() {
  static AnimationClipLibrary library;
  return library;
}

AnimationClipLibrary::AnimationClipLibrary() {
  std::string error;
  std::string path = std::string(TAVRIN_CONTENT_DIR) + "/art/clips.json";
  // A failed load leaves the tables empty, not the library unusable: Clip then builds a plain clip
  // for any state asked for.
  if (!LoadFile(path, &error)) base::Log::Warning("AnimationClipLibrary: " + path + ": " + error);
}

bool AnimationClipLibrary::LoadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open the file";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  return Load(s.str(), error);
}

// Everything is parsed into local tables and moved into the members at the end, so an error
// halfway leaves the old clips in force.
bool AnimationClipLibrary::Load(std::string_view json, std::string* error) {
  base::Json root;
  std::string why;
  auto fail = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return false;
  };
  if (!base::ParseJson(json, root, &why)) return fail(why);
  if (!root.is_object()) return fail("the clip file is not an object");
  auto table = [&](const base::Json& j, StateTable& out) {
    if (!j.is_object()) {
      why = "a state table is not an object";
      return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      Entry e;
      if (!ReadState(it.key(), *it, e.clip, e.frames, e.frameRateGiven, why)) return false;
      out[it.key()] = std::move(e);
    }
    return true;
  };
  StateTable defaults;
  std::map<std::string, StateTable, std::less<>> units;
  if (root.contains("default") && !table(root["default"], defaults)) return fail(why);
  if (root.contains("units")) {
    if (!root["units"].is_object()) return fail("units is not an object");
    for (auto it = root["units"].begin(); it != root["units"].end(); ++it) {
      if (!table(*it, units[it.key()])) return fail(it.key() + ": " + why);
    }
  }
  defaults_ = std::move(defaults);
  units_ = std::move(units);
  if (error) error->clear();
  return true;
}

// Entries are taken whole, not merged: a unit's own "attack" with just a length gets nothing from
// the default "attack". The pointer leads into the tables, so don't keep it across a Load.
const AnimationClipLibrary::Entry* AnimationClipLibrary::Find(std::string_view unitId,
                                                              std::string_view state) const {
  // An id without a dot is its own kind, as substr with npos takes the whole string.
  std::string_view kind = unitId.substr(0, unitId.find('.'));
  for (std::string_view key : {unitId, kind}) {
    if (auto u = units_.find(key); u != units_.end()) {
      if (auto s = u->second.find(state); s != u->second.end()) return &s->second;
    }
  }
  auto s = defaults_.find(state);
  return s == defaults_.end() ? nullptr : &s->second;
}

bool AnimationClipLibrary::HasArt(std::string_view unitId) {
  ArtLibrary& art = ArtLibrary::Instance();
  std::string role = art.UnitRole(unitId);
  // Base is the last step of each fallback chain, so its presence in the role map is what counts;
  // no image is opened here.
  return !role.empty() && art.HasRole(role + ".base");
}

std::vector<SpritePtr> AnimationClipLibrary::FramesFor(std::string_view unitId, const std::string& animation,
                                                       const FrameSource& standIn) {
  ArtLibrary& art = ArtLibrary::Instance();
  std::string role = art.UnitRole(unitId);
  if (!role.empty()) {
    for (const std::string& a : FallbackChain(animation.empty() ? "base" : animation)) {
      // The explicit false stops the mirroring that the shorter Frames overload applies to
      // monsters.
      std::vector<SpritePtr> frames = art.Frames(role + "." + a, ArtLibrary::TeamOf(role), false);
      if (!frames.empty()) return frames;
    }
  }
  if (standIn) {
    std::vector<SpritePtr> frames = standIn(animation.empty() ? "base" : animation);
    if (!frames.empty()) return frames;
  }
  // One entry is returned even here, so the list is never empty and the frame rate derived from it
  // stays above zero.
  return {SpriteLibrary::Instance().Get("units", unitId)};
}

AnimationClip AnimationClipLibrary::Clip(std::string_view unitId, std::string_view state, const FrameSource& standIn) {
  const Entry* e = Find(unitId, state);
  AnimationClip clip;
  std::string animation = "base";
  bool rateGiven = false;
  if (e) {
    clip = e->clip;
    animation = e->frames;
    rateGiven = e->frameRateGiven;
  } else {
    std::string key = std::string(unitId) + "/" + std::string(state);
    // One warning per unit and state, however often the clip is asked for.
    if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
      warned_.push_back(key);
      base::Log::Warning("AnimationClipLibrary: no clip " + std::string(state) + " for " +
                         std::string(unitId) + "; a default clip stands in");
    }
    clip.name = std::string(state);
    clip.length = 1.0f;
    clip.loop = false;
  }
  clip.frames = FramesFor(unitId, animation, standIn);
  // Spreads the frames once over the clip: 6 frames in 0.5 s give 12 per second. It needs the
  // frames filled in first, and a zero length keeps the existing rate rather than dividing by
  // zero.
  if (!rateGiven && clip.length > 0.0f) {
    clip.frameRate = static_cast<float>(clip.frames.size()) / clip.length;
  }
  return clip;
}

std::vector<std::string> AnimationClipLibrary::States() const {
  std::vector<std::string> out;
  for (const auto& [name, e] : defaults_) out.push_back(name);
  return out;
}

// Collects names without duplicates. The order here doesn't decide which entry wins, since Clip
// goes through Find for that.
std::vector<std::string> AnimationClipLibrary::StatesOf(std::string_view unitId) const {
  std::vector<std::string> states = States();
  std::string_view kind = unitId.substr(0, unitId.find('.'));
  for (std::string_view key : {kind, unitId}) {
    if (auto u = units_.find(key); u != units_.end()) {
      for (const auto& [name, e] : u->second) {
        if (std::find(states.begin(), states.end(), name) == states.end()) states.push_back(name);
      }
    }
  }
  return states;
}

void AnimationClipLibrary::Apply(Animator& animator, std::string_view unitId, const FrameSource& standIn) {
  for (const std::string& s : StatesOf(unitId)) animator.AddClip(Clip(unitId, s, standIn));
}

}  // namespace engine
