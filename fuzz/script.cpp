// A script file of a headless run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Script.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string error;
  auto script = engine::Script::Parse(fuzz::Text(data, size), error);
  if (!script) return 0;
  for (const auto& step : script->Steps()) {
    if (step.op == engine::ScriptOp::Screenshot && !engine::Script::IsValidScreenshotName(step.text)) {
      __builtin_trap();  // a screenshot name is a file name: it must never leave the folder
    }
  }
  return 0;
}
