#pragma once
// Test components that write what happens to them into one shared journal.
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace enginetest {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

// Takes the journal's lines (and empties it).
inline std::vector<std::string> TakeJournal() {
  std::vector<std::string> out;
  out.swap(Journal());
  return out;
}

class Recorder : public engine::Component {
  ENGINE_COMPONENT(Recorder)
  explicit Recorder(std::string t = "x", bool updates = true) : tag(std::move(t)), logUpdates(updates) {}

  std::string tag;
  bool logUpdates;

  void Note(const std::string& what) { Journal().push_back(tag + "." + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (logUpdates) Note("Update");
  }
  void LateUpdate() override {
    if (logUpdates) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
};

// A component with no behaviour, to host coroutines and delayed calls.
class Host : public engine::Component {
  ENGINE_COMPONENT(Host)
};

}  // namespace enginetest
