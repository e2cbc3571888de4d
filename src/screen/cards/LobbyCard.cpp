#include "screen/cards/LobbyCard.h"

#include <string>

#include "data/ColorUtil.h"
#include "data/ImageManager.h"
#include "data/NumberConst.h"
#include "data/SpecDataManager.h"
#include "data/records/HeroData.h"
#include "data/spec/HeroMetaData.h"
#include "data/spec/SpecEnums.h"
#include "engine/RectTransform.h"
#include "engine/SpriteLibrary.h"
#include "engine/UiBuilder.h"
#include "screen/ScreenKit.h"

using engine::Node;
using engine::Vector2;

LobbyCard* LobbyCard::Build(Node* parent, const std::string& name, Vector2 position, Vector2 size) {
  Node* root = ScreenKit::Rect(parent, name, position, size);
  auto* card = root->AddComponent<LobbyCard>();
  auto* frame = root->AddComponent<engine::Image>();
  frame->color = ScreenKit::kEdge;
  card->imageFrame = engine::Ref<engine::Image>(frame);
  Node* bg = engine::UiBuilder::CreateRect(root, "Bg", {0, 0}, {1, 1}, {}, {-8, -8});
  auto* bgImage = bg->AddComponent<engine::Image>();
  bgImage->color = ScreenKit::kPlateSolid;
  bgImage->raycastTarget = false;
  card->imageBg = engine::Ref<engine::Image>(bgImage);
  auto& library = engine::SpriteLibrary::Instance();
  card->commonBg = library.Get("common", "cardBg_common");
  card->rareBg = library.Get("common", "cardBg_rare");
  card->epicBg = library.Get("common", "cardBg_epic");
  card->legendBg = library.Get("common", "cardBg_legend");
  card->imageHero = engine::Ref<engine::Image>(
      ScreenKit::Icon(root, "Hero", "profile", "profile", {0, size.y * 0.08f}, {size.x * 0.8f, size.x * 0.8f}));
  // Stars along the top edge.
  Node* under = ScreenKit::Rect(root, "StarUnder5", {0, size.y * 0.5f - 12}, {size.x - 8, 18});
  card->goStarUnder5 = engine::Ref<Node>(under);
  for (int i = 0; i < 5; ++i) {
    engine::Image* star = ScreenKit::Plate(under, "Star" + std::to_string(i + 1),
                                           {(static_cast<float>(i) - 2.0f) * 17.0f, 0}, {14, 14}, ScreenKit::kGold);
    card->listStar.emplace_back(star->GetNode());
  }
  Node* over = ScreenKit::Rect(root, "StarOver5", {0, size.y * 0.5f - 12}, {size.x - 8, 22});
  card->goStarOver5 = engine::Ref<Node>(over);
  card->textStar = engine::Ref<engine::Text>(ScreenKit::Label(over, "Text", {}, {size.x - 8, 22}, 18, ScreenKit::kGold));
  over->SetActive(false);
  engine::Image* gauge = ScreenKit::Gauge(root, "ExpGauge", {0, -size.y * 0.5f + 34}, {size.x - 16, 16},
                                          engine::Color::FromRgba(0x4FC3F7FF));
  card->expGageImage = engine::Ref<engine::Image>(gauge);
  card->gageText = engine::Ref<engine::Text>(ScreenKit::Label(gauge->GetNode()->GetParent(), "Text", {}, {size.x, 16}, 13));
  card->nameText = engine::Ref<engine::Text>(
      ScreenKit::Label(root, "Name", {0, -size.y * 0.5f + 13}, {size.x - 6, 22}, 16));
  return card;
}

engine::SpritePtr LobbyCard::GradeBackground(const engine::SpritePtr& common, const engine::SpritePtr& rare,
                                             const engine::SpritePtr& epic, const engine::SpritePtr& legend,
                                             eHeroGrade grade) {
  switch (grade) {
    case eHeroGrade::COMMON: return common;
    case eHeroGrade::RARE: return rare;
    case eHeroGrade::EPIC: return epic;
    case eHeroGrade::LEGEND: return legend;
    default: return nullptr;
  }
}

void LobbyCard::DrawStars(int32_t star, const std::vector<engine::Ref<Node>>& stars, Node* under5, Node* over5,
                          engine::Text* text) {
  ScreenKit::SetActive(under5, star < 6);
  ScreenKit::SetActive(over5, star > 5);
  if (star < 6) {
    for (size_t i = 0; i < stars.size(); ++i) ScreenKit::SetActive(stars[i].Get(), star >= static_cast<int32_t>(i + 1));
  } else if (text != nullptr) {
    text->text = "x" + std::to_string(star);
  }
}

void LobbyCard::Show(const HeroData* _data, bool _showName) {
  if (_data == nullptr) return;
  data = *_data;
  showName = _showName;
  Draw();
}

void LobbyCard::Draw() {
  const HeroMetaData* row = data->MetaData();
  if (row == nullptr && SpecDataManager::Instance()) row = SpecDataManager::Instance()->GetHeroMetaData(data->id);
  const eHeroGrade grade = row ? row->grade : eHeroGrade::NONE;
  if (engine::Image* hero = imageHero.Get(); hero && ImageManager::Instance()) {
    hero->sprite = ImageManager::Instance()->GetHeroProfile(data->id);
  }
  if (engine::Image* frame = imageFrame.Get()) frame->color = ColorUtil::GetGradeColor(grade);
  DrawStars(data->star, listStar, goStarUnder5.Get(), goStarOver5.Get(), textStar.Get());
  const int32_t need = data->GetNeedExp();
  engine::Image* gauge = expGageImage.Get();
  Node* gaugeNode = gauge ? gauge->GetNode()->GetParent() : nullptr;
  ScreenKit::SetActive(gaugeNode, need != -1);
  if (gageText) ScreenKit::SetActive(gageText->GetNode(), need != -1);
  if (need != -1) {
    // A need of 0 (a star row asking for nothing) reads as a full gauge.
    if (gauge) gauge->SetFillAmount(need > 0 ? static_cast<float>(data->exp) / static_cast<float>(need) : 1.0f);
    if (gageText) {
      ScreenKit::SetText(gageText.Get(), data->star < NumberConst::HERO_MAX_STAR
                                             ? std::to_string(data->exp) + "/" + std::to_string(need)
                                             : std::string("MAX"));
    }
  }
  if (engine::Image* bg = imageBg.Get()) {
    if (engine::SpritePtr sprite = GradeBackground(commonBg, rareBg, epicBg, legendBg, grade)) bg->sprite = sprite;
  }
  if (engine::Text* label = nameText.Get()) {
    ScreenKit::SetActive(label->GetNode(), showName);
    if (showName) ScreenKit::SetText(label, row ? row->GetName() : std::string());
  }
}

void LobbyCard::HideGrade() {
  for (auto& star : listStar) ScreenKit::SetActive(star.Get(), false);
}

void LobbyCard::Clear() {
  data.reset();
  HideGrade();
}

void LobbyCard::RemapRefs(const engine::CloneMap& map) {
  map.Remap(imageHero);
  map.Remap(imageFrame);
  for (auto& star : listStar) map.Remap(star);
  map.Remap(goStarUnder5);
  map.Remap(goStarOver5);
  map.Remap(textStar);
  map.Remap(expGageImage);
  map.Remap(gageText);
  map.Remap(imageBg);
  map.Remap(nameText);
}
