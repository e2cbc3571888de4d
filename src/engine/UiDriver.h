#pragma once
// What scripts and tests drive the user interface through: the UI canvas implements it with real
// hit testing and registers itself while it lives. Each call acts at once and returns false,
// with a reason in `error`, when it could not do what a player would have done.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class UiDriver {
 public:
  virtual ~UiDriver();

  // Presses the node at `path` ("Title/Start"): pointer down and up at its centre, hit tested
  // front to back, so a covered or non-interactable node is not pressed.
  virtual bool Click(std::string_view path, std::string& error) = 0;
  // Types into the focused input field.
  virtual bool Type(std::string_view text, std::string& error) = 0;
  // The device's back key.
  virtual bool Back(std::string& error) = 0;
  // Renders the current frame offscreen and writes it as a PNG file.
  virtual bool Screenshot(const std::filesystem::path& file, std::string& error) = 0;

  // The registered driver, or nullptr when no canvas is up.
  static UiDriver* Current();
  // Registers `driver` (nullptr clears). A driver that goes away unregisters itself.
  static void SetCurrent(UiDriver* driver);
};

}  // namespace engine
