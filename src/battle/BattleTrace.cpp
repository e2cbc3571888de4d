/*
 * Turns battle events into text lines and hands them to one process-wide sink, which is empty
 * while tracing is off. Event and Note check for a sink before they build anything, put the
 * stepped-time stamp in front and pass the finished line on; Hit is an Event without a second
 * unit. OpenFile installs a sink that writes to a file, and Close drops it. StartFrames sets the
 * zero point of the stamps, so it has to run before the first event whose moment matters.
 */
#include "battle/BattleTrace.h"

#include <cmath>
#include <fstream>
#include <memory>

#include "base/Log.h"
#include "battle/UnitBase.h"
#include "battle/UnitEnemy.h"
#include "battle/UnitHero.h"
#include "data/records/HeroData.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace {

// A function-local static is built on first use, so a sink can be set at any point of start-up.
BattleTrace::Sink& TraceSink() {
  static BattleTrace::Sink sink;
  return sink;
}

const char* CritName(eCriticalType crit) {
  switch (crit) {
    case eCriticalType::Crit:
      return "crit";
    case eCriticalType::SuperCrit:
      return "supercrit";
    default:
      return "-";
  }
}

double& FrameOrigin() {
  static double origin = 0;
  return origin;
}

// The frame's moment in milliseconds of stepped time: zero-length frames (the headless run's
// wait for loopback replies) do not count, so the stamp depends on the step alone.
std::string FrameText() {
  // Without an engine the stamp is 0. Otherwise 1.25 s since the origin gives "1250".
  engine::Engine* eng = engine::Engine::Current();
  double elapsed = eng ? eng->GetClock().UnscaledTime() - FrameOrigin() : 0.0;
  return std::to_string(std::llround(elapsed * 1000.0));
}

}  // namespace

void BattleTrace::StartFrames() {
  engine::Engine* eng = engine::Engine::Current();
  FrameOrigin() = eng ? eng->GetClock().UnscaledTime() : 0.0;
}

void BattleTrace::SetSink(Sink sink) { TraceSink() = std::move(sink); }

bool BattleTrace::OpenFile(const std::string& path) {
  auto file = std::make_shared<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!*file) {
    base::Log::Error("Battle trace: cannot open " + path);
    return false;
  }
  // std::function needs a copyable callable and a stream cannot be copied, so the lambda shares
  // ownership of it. The file closes when the last copy of the sink goes, on Close or the next
  // SetSink.
  SetSink([file](const std::string& line) {
    *file << line << '\n';
    // Flushing after each line keeps the trace readable up to the last event if the process ends
    // abruptly.
    file->flush();
  });
  return true;
}

void BattleTrace::Close() { TraceSink() = nullptr; }

bool BattleTrace::Enabled() { return static_cast<bool>(TraceSink()); }

// Gives "hero:10001@0" for a hero in slot 0 and "enemy:<type>:<node name>@<parent name>" for an
// enemy. Null gives "-", and a hero without data gets id 0.
std::string BattleTrace::Id(const UnitBase* unit) {
  if (unit == nullptr) return "-";
  std::string kind;
  if (const auto* hero = dynamic_cast<const UnitHero*>(unit)) {
    kind = "hero:" + std::to_string(hero->data ? hero->data->id : 0);
  } else if (const auto* enemy = dynamic_cast<const UnitEnemy*>(unit)) {
    kind = "enemy:" + std::to_string(static_cast<int>(enemy->enemyType)) + ":" +
           unit->GetNode()->name;
  } else {
    kind = unit->GetNode()->name;
  }
  engine::Node* slot = unit->Parent();
  return kind + "@" + (slot ? slot->name : std::string("-"));
}

void BattleTrace::Event(std::string_view event, const UnitBase* a, const UnitBase* b,
                        const base::Decimal& amount, eCriticalType crit) {
  if (!Enabled()) return;
  std::string line = FrameText();
  line += ' ';
  line += event;
  line += ' ' + Id(a) + ' ' + Id(b) + ' ' + amount.ToString() + ' ' + CritName(crit);
  TraceSink()(line);
}

void BattleTrace::Hit(const UnitBase* target, const base::Decimal& amount, eCriticalType crit) {
  Event("hit", target, nullptr, amount, crit);
}

void BattleTrace::Note(std::string_view event, std::string_view detail) {
  if (!Enabled()) return;
  TraceSink()(FrameText() + ' ' + std::string(event) + ' ' + std::string(detail));
}
