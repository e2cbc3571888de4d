/*
 * Keeps a name sprite in step with a table row and the player's language. Update only compares the
 * language number, and Refresh does the lookup and redraw when it differs.
 */
#include "battle/UnitLabel.h"

#include "battle/UnitFigure.h"
#include "data/LanguageManager.h"
#include "data/SpecDataManager.h"
#include "data/spec/BossMetaData.h"
#include "data/spec/HeroMetaData.h"
#include "engine/FontLibrary.h"

void UnitLabel::OnEnable() { Refresh(); }

void UnitLabel::Update() {
  if (static_cast<int32_t>(LanguageManager::PlayerLanguage()) != language_) Refresh();
}

void UnitLabel::Refresh() {
  const Language language = LanguageManager::PlayerLanguage();
  language_ = static_cast<int32_t>(language);
  std::string text;
  if (const SpecDataManager* spec = SpecDataManager::Instance()) {
    if (source == Source::Hero) {
      if (const HeroMetaData* row = spec->GetHeroMetaData(id)) text = row->GetName();
    } else if (source == Source::Boss) {
      if (const BossMetaData* row = spec->GetBossMetaData(id)) text = row->GetName();
    }
  }
  const LanguageManager* lm = LanguageManager::Instance();
  std::string font = lm != nullptr ? lm->GetFont(language) : std::string(engine::FontLibrary::kLatin);
  // A new sprite is made only when the text or the font really changed, so repeated enabling costs
  // just the lookup.
  if (text == text_ && font == font_) return;
  text_ = std::move(text);
  font_ = std::move(font);
  if (engine::SpriteRenderer* r = renderer.Get()) {
    // Empty text leaves no sprite, and the renderer is then switched off.
    r->sprite = text_.empty() ? nullptr : UnitFigure::Label(text_, font_);
    r->SetEnabled(r->sprite != nullptr);
  }
}

void UnitLabel::RemapRefs(const engine::CloneMap& map) { map.Remap(renderer); }
