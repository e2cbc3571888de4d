#include "battle/SkillTimedWindow.h"

#include "engine/Engine.h"
#include "engine/Node.h"

void SkillTimedWindow::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  checkTime = 0.0f;
  if (GetNode()->activeInHierarchy()) StartCoroutine(Window());
}

// A second start while the window is open runs a second sequence on the same clock, so the
// restarted window closes after about half its length.
engine::Task SkillTimedWindow::Window() {
  isSkill = true;
  while (checkTime < WindowSeconds()) {
    co_await engine::NextFrame{};
    checkTime += GetNode()->GetEngine()->GetClock().DeltaTime();
  }
  checkTime = 0.0f;
  isSkill = false;
}

void SkillTimedWindow::Clear() {
  SkillBase::Clear();
  isSkill = false;
  checkTime = 0.0f;
}
