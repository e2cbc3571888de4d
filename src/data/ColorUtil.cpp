/*
 * Maps a hero grade to a fixed colour, written as red, green, blue and alpha bytes; unlisted
 * grades fall through to white.
 */
#include "data/ColorUtil.h"

engine::Color ColorUtil::GetGradeColor(eHeroGrade grade) {
  switch (grade) {
    case eHeroGrade::COMMON: return engine::Color::FromRgba(0xc7c7c7ff);
    case eHeroGrade::RARE: return engine::Color::FromRgba(0x48affeff);
    case eHeroGrade::EPIC: return engine::Color::FromRgba(0xcc5fffff);
    case eHeroGrade::LEGEND: return engine::Color::FromRgba(0xfdb53eff);
    default: return engine::Color::White();
  }
}
