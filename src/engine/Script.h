#pragma once
// A script: timed steps for headless runs and tests, one a line.
//
//   wait SECONDS            real (unscaled) seconds
//   waitfor PATH [TIMEOUT]  until the node at PATH is active in the hierarchy (default 30 s);
//                           running out fails the script
//   click PATH              press the node through the UI canvas
//   type TEXT               the rest of the line, into the focused input
//   back                    the back key
//   screenshot NAME         NAME.png in the screenshots folder; NAME is letters, digits, '_', '-'
//                           and '.', not starting with '.'
//   quit                    end the run
//
// Blank lines and lines whose first non-blank character is '#' are skipped. Numbers are read
// independently of the locale. A parse error names the line: "line 4: wait needs SECONDS".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScriptOp { Wait, WaitFor, Click, Type, Back, Screenshot, Quit };

struct ScriptStep {
  ScriptOp op = ScriptOp::Wait;
  int line = 0;          // 1-based line in the file
  double seconds = 0.0;  // wait: the duration; waitfor: the time-out
  std::string text;      // waitfor, click: the path; type: the text; screenshot: the name

  bool operator==(const ScriptStep&) const = default;
};

class Script {
 public:
  static constexpr double kDefaultWaitForTimeout = 30.0;

  // Absent with `error` set ("line N: ...") when the text does not parse.
  static std::optional<Script> Parse(std::string_view text, std::string& error);
  // Reads and parses a file; errors name the file too.
  static std::optional<Script> Load(const std::string& file, std::string& error);

  static const char* OpName(ScriptOp op);
  static bool IsValidScreenshotName(std::string_view name);
  static bool IsValidPath(std::string_view path);

  const std::vector<ScriptStep>& Steps() const { return steps_; }
  const std::string& Source() const { return source_; }

 private:
  std::vector<ScriptStep> steps_;
  std::string source_;  // the file name, or "script"
};

}  // namespace engine
