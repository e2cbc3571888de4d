#include "battle/BattleTrace.h"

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

}  // namespace

void BattleTrace::SetSink(Sink sink) { TraceSink() = std::move(sink); }

bool BattleTrace::OpenFile(const std::string& path) {
  auto file = std::make_shared<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!*file) {
    base::Log::Error("Battle trace: cannot open " + path);
    return false;
  }
  SetSink([file](const std::string& line) {
    *file << line << '\n';
    file->flush();
  });
  return true;
}

void BattleTrace::Close() { TraceSink() = nullptr; }

bool BattleTrace::Enabled() { return static_cast<bool>(TraceSink()); }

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
  engine::Engine* eng = engine::Engine::Current();
  long long frame = eng ? static_cast<long long>(eng->GetClock().FrameCount()) : 0;
  std::string line = std::to_string(frame);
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
  engine::Engine* eng = engine::Engine::Current();
  long long frame = eng ? static_cast<long long>(eng->GetClock().FrameCount()) : 0;
  TraceSink()(std::to_string(frame) + ' ' + std::string(event) + ' ' + std::string(detail));
}
