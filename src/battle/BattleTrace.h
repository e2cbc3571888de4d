#pragma once
// A record of what the battle decided, for replays and tests: one line per event with the frame's
// moment (milliseconds of stepped time since the game scene started), the event, the units' ids,
// an amount and the critical kind. Off unless a sink is open; the
// lines never include anything cosmetic, so a seed, a fixed step and a fixed clock give the same
// trace whatever the display settings.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/Decimal.h"
#include "battle/eCriticalType.h"

class UnitBase;

class BattleTrace {
 public:
  using Sink = std::function<void(const std::string& line)>;

  // Sends every line to `sink` (nullptr: tracing off).
  static void SetSink(Sink sink);
  // Appends to the file at `path` (created or emptied first); false when it cannot be opened.
  static bool OpenFile(const std::string& path);
  static void Close();
  static bool Enabled();
  // Moments are counted from here on (the game scene's start), so what came before the battle
  // (the title, the network) does not shift them.
  static void StartFrames();

  // A unit's name in the trace: its kind and its place ("Heroes/0 10001", "Enemies/2 10003").
  static std::string Id(const UnitBase* unit);
  static void Event(std::string_view event, const UnitBase* a = nullptr,
                    const UnitBase* b = nullptr, const base::Decimal& amount = base::Decimal::Zero(),
                    eCriticalType crit = eCriticalType::None);
  static void Hit(const UnitBase* target, const base::Decimal& amount, eCriticalType crit);
  static void Note(std::string_view event, std::string_view detail);
};
