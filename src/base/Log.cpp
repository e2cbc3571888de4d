/*
 * Sends log lines to one process-wide sink, or to stderr while none is set. The level methods all
 * go through Write, which escapes the line where needed and hands it to the current sink.
 * LogCapture installs its own sink, collects lines and restores the earlier one when destroyed, so
 * nested captures must end in reverse order of creation.
 */
#include "base/Log.h"

#include <cstdio>
#include <mutex>

#include "base/Utf8.h"

namespace base {
namespace {

// Created on first use, so logging works even during static initialisation elsewhere.
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

void DefaultSink(LogLevel level, std::string_view message) {
  // The view need not end in a NUL, so the precision bounds the read.
  std::fprintf(stderr, "[%s] %.*s\n", Log::LevelName(level), static_cast<int>(message.size()),
               message.data());
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view raw) {
  // Lines carry outside text (names, chat, replies): none of its bytes reaches the sink raw.
  std::string escaped;
  std::string_view message = raw;
  for (unsigned char c : raw) {
    // Bytes from 0x80 up count too, so a line with any non-ASCII UTF-8 is escaped.
    if (c < 0x20 || c >= 0x7F) {
      escaped = EscapeForLog(raw);
      message = escaped;
      break;
    }
  }
  Sink sink;
  {
    std::lock_guard lock(SinkMutex());
    // Calling a copy outside the lock lets a sink log or call SetSink itself without deadlocking
    // on this non-recursive mutex.
    sink = CurrentSink();
  }
  if (sink) {
    sink(level, message);
  } else {
    DefaultSink(level, message);
  }
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Exception(std::string_view message) { Write(LogLevel::Exception, message); }

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

LogCapture::LogCapture(bool forward) : forward_(forward) {
  // The lambda holds this, so the capture must stay at one address while installed.
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    if (forward_) {
      if (previous_) {
        previous_(level, text);
      } else {
        DefaultSink(level, text);
      }
    }
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view needle, LogLevel level) const {
  for (const auto& line : lines_) {
    if (line.level >= level && line.text.find(needle) != std::string::npos) return true;
  }
  return false;
}

size_t LogCapture::Count(LogLevel level) const {
  size_t n = 0;
  // Matches the exact level, whereas Contains also accepts higher ones.
  for (const auto& line : lines_) n += line.level == level ? 1 : 0;
  return n;
}

}  // namespace base
