#pragma once
// A hero card: portrait, frame tinted by grade, background by grade, stars (five marks up to
// star 5, "x<star>" above), the promotion-experience gauge and an optional name. Draws the hero
// it was given and keeps no state of its own.
#include <optional>
#include <vector>

#include "data/records/HeroData.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Vector2.h"

enum class eHeroGrade : int32_t;

class LobbyCard : public engine::Component {
  ENGINE_COMPONENT(LobbyCard)

 public:
  int32_t type = 0;
  engine::Ref<engine::Image> imageHero;
  engine::Ref<engine::Image> imageFrame;
  std::vector<engine::Ref<engine::Node>> listStar;
  engine::Ref<engine::Node> goStarUnder5;
  engine::Ref<engine::Node> goStarOver5;
  engine::Ref<engine::Text> textStar;
  engine::Ref<engine::Image> expGageImage;
  engine::Ref<engine::Text> gageText;
  engine::Ref<engine::Image> imageBg;
  engine::SpritePtr commonBg, rareBg, epicBg, legendBg;
  engine::Ref<engine::Text> nameText;
  bool showName = false;

  // A card of `size` under `parent`, with a gauge and a name line.
  static LobbyCard* Build(engine::Node* parent, const std::string& name, engine::Vector2 position,
                          engine::Vector2 size);
  // The background sprite of a grade, or nullptr for a grade without one.
  static engine::SpritePtr GradeBackground(const engine::SpritePtr& common, const engine::SpritePtr& rare,
                                           const engine::SpritePtr& epic, const engine::SpritePtr& legend,
                                           eHeroGrade grade);
  // Shows `count` of the marks of `stars` (star < 6) or the "x<star>" text.
  static void DrawStars(int32_t star, const std::vector<engine::Ref<engine::Node>>& stars, engine::Node* under5,
                        engine::Node* over5, engine::Text* text);

  // A null hero changes nothing.
  void Show(const HeroData* _data, bool _showName);
  const HeroData* Data() const { return data ? &*data : nullptr; }
  void HideGrade();
  void Clear();
  void OnClickCard() {}

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void Draw();
  // A copy: the card never points into a list that may move.
  std::optional<HeroData> data;
};
