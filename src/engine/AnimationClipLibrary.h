#pragma once
// The battle units' animation clips, read from a content file (content/art/clips.json) instead of
// being written in code: per state its length, looping, the art animation its frames come from and
// its frame events. A clip is looked up for a game unit id ("hero.10004") in that unit's own entry,
// then its kind's ("hero"), then the file's defaults; a state found nowhere gives a built-in
// default clip (a second long, no events) and one log line. Frames come from the art set
// (ArtLibrary) for the unit's role, in the set's own facing (battle units turn by their node),
// else from the caller's stand-in frames, else the unit's generated placeholder. Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"

namespace engine {

class Animator;

class AnimationClipLibrary {
 public:
  static AnimationClipLibrary& Instance();

  // Replaces what is known; false (with the reason in `error`, nothing changed) on a bad file.
  bool Load(std::string_view json, std::string* error);
  bool LoadFile(const std::string& path, std::string* error);

  // Frames that stand in for an art animation ("attack", "die", ...) of a unit the set lacks.
  using FrameSource = std::function<std::vector<SpritePtr>(std::string_view animation)>;

  // The clip of `state` for `unitId`, with its frames.
  AnimationClip Clip(std::string_view unitId, std::string_view state, const FrameSource& standIn = {});
  // The states every unit has (the file's defaults).
  std::vector<std::string> States() const;
  // The states `unitId` has: the defaults and its kind's and its own extra states.
  std::vector<std::string> StatesOf(std::string_view unitId) const;
  // Gives `animator` every state of the unit (and the unit's own extra states).
  void Apply(Animator& animator, std::string_view unitId, const FrameSource& standIn = {});
  // Whether the art set draws `unitId` (else its stand-in frames do).
  static bool HasArt(std::string_view unitId);

 private:
  AnimationClipLibrary();
  struct Entry {
    AnimationClip clip;  // without frames
    std::string frames;  // the art animation ("attack")
    bool frameRateGiven = false;
  };
  using StateTable = std::map<std::string, Entry, std::less<>>;
  const Entry* Find(std::string_view unitId, std::string_view state) const;
  std::vector<SpritePtr> FramesFor(std::string_view unitId, const std::string& animation,
                                   const FrameSource& standIn);

  StateTable defaults_;
  std::map<std::string, StateTable, std::less<>> units_;
  std::vector<std::string> warned_;
};

}  // namespace engine
