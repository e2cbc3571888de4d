#pragma once
// A stand-in for the UI canvas in app tests: records what it was asked, runs a handler per
// clicked path and writes a small file for a screenshot. No hit testing: the real canvas does that.
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/UiDriver.h"

class FakeCanvas : public engine::UiDriver {
 public:
  FakeCanvas() { SetCurrent(this); }

  bool Click(std::string_view path, std::string& error) override {
    calls.push_back("click " + std::string(path));
    auto it = onClick.find(std::string(path));
    if (it == onClick.end()) {
      error = "nothing to press there";
      return false;
    }
    it->second();
    return true;
  }
  bool Type(std::string_view text, std::string&) override {
    calls.push_back("type " + std::string(text));
    return true;
  }
  bool Back(std::string&) override {
    calls.push_back("back");
    return true;
  }
  bool Screenshot(const std::filesystem::path& file, std::string&) override {
    calls.push_back("screenshot " + file.string());
    std::ofstream(file) << "png";
    return true;
  }

  std::map<std::string, std::function<void()>> onClick;
  std::vector<std::string> calls;
};
