#pragma once
// The log sink. Every line goes through here: the engine, the platform layer and the game's own
// logging wrapper. Tests swap the sink to read what was logged. A line reaches the sink with its
// control characters and malformed UTF-8 escaped (base::EscapeForLog), whatever it quotes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

enum class LogLevel { Info, Warning, Error, Exception };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Exception(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Replaces the sink (nullptr restores the default, which writes to stderr). Returns the old one.
  static Sink SetSink(Sink sink);
  static const char* LevelName(LogLevel level);
};

// Collects every line logged while it lives (and still forwards them to the previous sink when
// `forward` is set). Main thread only, like the rest of the game.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  explicit LogCapture(bool forward = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  // True when some line of at least `level` contains `needle`.
  bool Contains(std::string_view needle, LogLevel level = LogLevel::Info) const;
  size_t Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  Log::Sink previous_;
  bool forward_;
};

}  // namespace base
