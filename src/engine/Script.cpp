/*
 * Turns script text into a list of checked steps, so that running them needs no further syntax
 * checks. Load reads the whole file and hands it to Parse, which walks the text line by line,
 * splits off the first word and validates the rest by the rules of that step. The first bad line
 * ends parsing with an error and no script, so a caller never gets a partial one.
 */
#include "engine/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Includes '\r', so files with CRLF line ends parse the same; '\n' is absent because Parse has
// already split on it.
constexpr std::string_view kBlanks = " \t\r\v\f";

std::string_view Trim(std::string_view s) {
  size_t begin = s.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  size_t end = s.find_last_not_of(kBlanks);
  return s.substr(begin, end - begin + 1);
}

// Splits off the first word; `rest` is what follows it, trimmed.
std::string_view FirstWord(std::string_view s, std::string_view& rest) {
  // Expects trimmed input: a leading blank would give an empty word. "waitfor a/b 5" splits into
  // "waitfor" and "a/b 5", and a second call on that rest gives "a/b" and "5".
  size_t end = s.find_first_of(kBlanks);
  if (end == std::string_view::npos) {
    rest = {};
    return s;
  }
  rest = Trim(s.substr(end));
  return s.substr(0, end);
}

// The number must use up the whole text, so "1.5s" is refused. from_chars also reads "inf" and
// "nan", which the finite check turns away.
std::optional<double> ParseSeconds(std::string_view text) {
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0) {
    return std::nullopt;
  }
  return value;
}

bool HasBlank(std::string_view s) { return s.find_first_of(kBlanks) != std::string_view::npos; }

}  // namespace

const char* Script::OpName(ScriptOp op) {
  switch (op) {
    case ScriptOp::Wait: return "wait";
    case ScriptOp::WaitFor: return "waitfor";
    case ScriptOp::Click: return "click";
    case ScriptOp::Type: return "type";
    case ScriptOp::Back: return "back";
    case ScriptOp::Screenshot: return "screenshot";
    case ScriptOp::Quit: return "quit";
  }
  return "?";
}

bool Script::IsValidScreenshotName(std::string_view name) {
  // The character set has no slash and a leading dot is refused, so neither ".." nor a folder can
  // be named.
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// Refuses empty segments at either end or in the middle ("/a", "a/", "a//b"), and blanks, which
// waitfor needs to tell the path from its time-out.
bool Script::IsValidPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/' || HasBlank(path)) return false;
  return path.find("//") == std::string_view::npos;
}

std::optional<Script> Script::Parse(std::string_view text, std::string& error) {
  Script script;
  script.source_ = "script";
  int lineNumber = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t newline = text.find('\n', pos);
    std::string_view raw = text.substr(pos, newline == std::string_view::npos ? text.size() - pos : newline - pos);
    // Going one past the end after the last line stops the loop, whose condition still admits pos
    // equal to the size. For "a\n" that gives a second, empty line, which is skipped.
    pos = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
    ++lineNumber;
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;

    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNumber) + ": " + why;
      return std::nullopt;
    };
    std::string_view rest;
    std::string_view word = FirstWord(line, rest);
    ScriptStep step;
    step.line = lineNumber;
    if (word == "wait") {
      step.op = ScriptOp::Wait;
      if (rest.empty()) return fail("wait needs SECONDS");
      auto seconds = ParseSeconds(rest);
      if (!seconds) return fail("wait: \"" + std::string(rest) + "\" is not a number of seconds");
      step.seconds = *seconds;
    } else if (word == "waitfor") {
      step.op = ScriptOp::WaitFor;
      std::string_view timeout;
      std::string_view path = FirstWord(rest, timeout);
      if (path.empty()) return fail("waitfor needs PATH");
      if (!IsValidPath(path)) return fail("waitfor: bad node path \"" + std::string(path) + "\"");
      step.text = std::string(path);
      step.seconds = kDefaultWaitForTimeout;
      if (!timeout.empty()) {
        auto seconds = ParseSeconds(timeout);
        // Zero is refused here although "wait 0" is accepted.
        if (!seconds || *seconds <= 0.0) {
          return fail("waitfor: \"" + std::string(timeout) + "\" is not a time-out in seconds");
        }
        step.seconds = *seconds;
      }
    } else if (word == "click") {
      step.op = ScriptOp::Click;
      if (rest.empty()) return fail("click needs PATH");
      // The whole rest is taken as the path, so "click a b" fails on the blank instead of dropping
      // "b".
      if (!IsValidPath(rest)) return fail("click: bad node path \"" + std::string(rest) + "\"");
      step.text = std::string(rest);
    } else if (word == "type") {
      step.op = ScriptOp::Type;
      if (rest.empty()) return fail("type needs TEXT");
      step.text = std::string(rest);
    } else if (word == "screenshot") {
      step.op = ScriptOp::Screenshot;
      if (rest.empty()) return fail("screenshot needs NAME");
      if (!IsValidScreenshotName(rest)) {
        return fail("screenshot: \"" + std::string(rest) +
                    "\" is not a file name (letters, digits, '_', '-', '.'; no folders)");
      }
      step.text = std::string(rest);
    } else if (word == "back" || word == "quit") {
      step.op = word == "back" ? ScriptOp::Back : ScriptOp::Quit;
      if (!rest.empty()) return fail(std::string(word) + " takes no argument");
    } else {
      return fail("unknown step \"" + std::string(word) + "\"");
    }
    script.steps_.push_back(std::move(step));
  }
  return script;
}

std::optional<Script> Script::Load(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto script = Parse(text.str(), error);
  if (!script) {
    // Parse has left "line N: ..." in error; the file name goes in front of it.
    error = file + ": " + error;
    return std::nullopt;
  }
  script->source_ = file;
  return script;
}

}  // namespace engine
