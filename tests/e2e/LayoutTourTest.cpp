// A tour of the game's screens in each of the seven languages: a new player's start (nickname,
// intro, notices), then a grown account's HUD states, every lobby tab and sub-tab and every
// popup. At each stop every visible text is checked as the player sees it:
//   - its laid-out lines fit its rect;
//   - no word is broken across lines when it would fit alone on one (Korean counts its
//     space-separated words; Chinese and Japanese may break between characters, but never
//     before closing punctuation);
//   - it does not lie on another visible text of the same screen (the popup it is in, or the
//     game's HUD and lobby together);
//   - no guide arrow on show covers it.
// Each finding names the stop, the node's path and the language. Screenshots of the stops go
// to the build tree for the languages a reviewer reads first.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/records/HeroData.h"
#include "data/records/TimeData.h"
#include "data/records/TimePackage.h"
#include "data/spec/PackageMetaData.h"
#include "server/NetworkManager.h"
#include "data/records/GuideMissionData.h"
#include "data/spec/GuideMissionMetaData.h"
#include "screen/guide/GuideMissionUI.h"
#include "data/records/EquipData.h"
#include "data/records/UserData.h"
#include "data/SpecDataManager.h"
#include "engine/DrawCommand.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/TextLayout.h"
#include "engine/UiSystem.h"
#include "popups/PopupEquipInfo.h"
#include "popups/PopupHeroInfo.h"
#include "popups/PopupManager.h"
#include "popups/PopupOpener.h"
#include "screen/lobby/LobbyUI.h"
#include "tests/e2e/HudGame.h"

namespace {

using engine::DrawCommand;
using engine::DrawKind;
using engine::TextLayout;
using engine::TextLayoutResult;

const char* LanguageName(int language) {
  static const char* names[] = {"none", "en", "kr", "tc", "sc", "jp", "de", "ru"};
  return language >= 0 && language <= 7 ? names[language] : "?";
}

std::string PathOf(const engine::Node* node) {
  std::string path;
  for (const engine::Node* n = node; n; n = n->GetParent()) path = n->name + (path.empty() ? "" : "/" + path);
  return path;
}

// The screen a text belongs to: the popup it is in, or "game" for the HUD, the lobby and the
// battle (one screen, drawn together).
std::string ScreenOf(const std::string& path) {
  if (path.rfind("Popup/", 0) == 0) {
    size_t end = path.find('/', 6);
    return path.substr(0, end);
  }
  return "game";
}

// Overlaps that are meant: a text drawn on purpose over another.
bool IntendedOverlap(const std::string& a, const std::string& b) {
  static const std::vector<std::pair<std::string, std::string>> pairs = {
      // A damage number is a moment's effect that rises from the unit hit over whatever lies
      // behind it (other numbers, the banner's names).
      {"/DamageValueEffect/", "/"},
  };
  for (const auto& [x, y] : pairs) {
    if ((a.find(x) != std::string::npos && b.find(y) != std::string::npos) ||
        (a.find(y) != std::string::npos && b.find(x) != std::string::npos)) {
      return true;
    }
  }
  return false;
}

// The guide arrow's sprite: the placeholder's, or the drawn one the art set maps it to.
bool IsGuideArrow(const engine::Sprite* sprite) {
  return sprite != nullptr && (sprite->name == "guide_arrow" || (sprite->atlas == "drawn" && sprite->name == "arrow_down"));
}

// A character of a word that must stay whole: letters and digits of the alphabetic scripts
// (Latin, Cyrillic) and Hangul; Chinese characters and kana may break between them.
bool WordChar(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, symbols, arrows
  if (c >= 0x3000 && c <= 0x30FF) return false;  // CJK punctuation and kana
  if (c >= 0x3400 && c <= 0x9FFF) return false;  // ideographs
  if (c >= 0xF900 && c <= 0xFAFF) return false;
  if (c >= 0xFF00 && c <= 0xFFEF) return false;
  if (c >= 0x20000) return false;
  return c != 0xA0 && c != 0xB7;
}

// Closing punctuation that may not start a line.
bool ClosingPunct(char32_t c) {
  static const std::u32string closing = U"、。，．：；！？）」』】〕〉》”’・ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.!?:;)]}…%";
  return closing.find(c) != std::u32string::npos;
}

std::u32string Decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) out.push_back(TextLayout::NextCodepoint(s, i));
  return out;
}

std::string Encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6)), out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12)), out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18)), out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F)), out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x3000; }

struct Line {
  float baseline = 0.0f;
  std::u32string text;
  TTF_Font* font = nullptr;
};

// The lines of a laid-out text, read back from its pieces (a line's pieces share a baseline).
std::vector<Line> LinesOf(const TextLayoutResult& r) {
  std::vector<Line> lines;
  for (const engine::TextPiece& p : r.pieces) {
    float baseline = p.y + (p.font ? static_cast<float>(TTF_FontAscent(p.font)) : 0.0f);
    if (lines.empty() || std::fabs(lines.back().baseline - baseline) > 1.0f) {
      lines.push_back({baseline, {}, p.font});
    }
    lines.back().text += Decode(p.text);
  }
  return lines;
}

float WidthOf(TTF_Font* font, const std::u32string& word) {
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, Encode(word).c_str(), &w, &h) != 0) return 0.0f;
  return static_cast<float>(w);
}

// Words broken across lines that would fit alone on one, and lines that start with closing
// punctuation; "" when none.
std::string BrokenWords(const TextLayoutResult& r, const std::string& plainText, float boxWidth) {
  std::vector<Line> lines = LinesOf(r);
  if (lines.size() < 2) return "";
  std::u32string plain = Decode(plainText);
  // Walk the lines through the plain text: each line's text starts where the previous ended,
  // after the spaces and line breaks that were not drawn.
  size_t cursor = 0;
  std::string found;
  for (size_t l = 0; l < lines.size(); ++l) {
    std::u32string text = lines[l].text;
    while (!text.empty() && IsSpace(text.back())) text.pop_back();
    bool cut = !text.empty() && text.back() == U'\u2026';
    if (cut) text.pop_back();
    size_t start = cursor;
    while (start < plain.size() && IsSpace(plain[start])) ++start;
    // Spaces inside a line are drawn as gaps: compare without them.
    size_t p = start, k = 0;
    while (k < text.size() && p < plain.size()) {
      if (IsSpace(text[k])) { ++k; continue; }
      if (IsSpace(plain[p])) { ++p; continue; }
      if (plain[p] != text[k]) break;
      ++p, ++k;
    }
    if (k < text.size()) return found;  // the pieces do not read back as the text (cut, or a tag)
    if (l > 0 && start == cursor && start < plain.size() && start > 0) {
      char32_t before = plain[start - 1], after = plain[start];
      if (ClosingPunct(after)) {
        found += " line starts with '" + Encode(std::u32string(1, after)) + "'";
      } else if (WordChar(before) && WordChar(after)) {
        size_t a = start, b = start;
        while (a > 0 && !IsSpace(plain[a - 1])) --a;
        while (b < plain.size() && !IsSpace(plain[b])) ++b;
        std::u32string word = plain.substr(a, b - a);
        float w = WidthOf(lines[l].font, word);
        if (w > 0.0f && w <= boxWidth + 0.5f) found += " '" + Encode(word) + "' broken";
      }
    }
    cursor = p;
    if (cut) break;
  }
  return found;
}

struct Shown {
  std::string path;
  std::string text;
  engine::Rect ink;  // the drawn glyphs' box on the target
};

class LayoutTour {
 public:
  LayoutTour(HudGame& game, int language) : game_(game), language_(language) {}

  // Checks every visible text of the screen as it is now; with `popupsOnly` only those of the
  // popups (the screen under them was checked at its own stop).
  void Check(const std::string& stop, bool popupsOnly = false) {
    game_.StepFrames(1);
    engine::UiSystem* ui = engine::UiSystem::Of(&game_.GetEngine());
    ASSERT_NE(ui, nullptr);
    std::vector<DrawCommand> commands = ui->BuildDrawList();
    std::map<std::string, std::vector<Shown>> screens;
    std::vector<Shown> arrows;
    arrows_.clear();
    int texts = 0;
    for (size_t index = 0; index < commands.size(); ++index) {
      const DrawCommand& c = commands[index];
      if (c.kind == DrawKind::Sprite && IsGuideArrow(c.sprite.get()) && c.color.a >= 0.05f && c.node &&
          !Covered(commands, index)) {
        // The arrow's shape fills its box but for a thin margin.
        engine::Rect r = c.rect;
        r = {r.x + 3, r.y + 3, r.width - 6, r.height - 6};
        if (c.clipped) {
          // A list's mask cuts an arrow of a row as it cuts the row.
          float x0 = std::max(r.x, c.clip.x), y0 = std::max(r.y, c.clip.y);
          r = {x0, y0, std::min(r.xMax(), c.clip.xMax()) - x0, std::min(r.yMax(), c.clip.yMax()) - y0};
        }
        if (r.width > 0 && r.height > 0) arrows.push_back({PathOf(c.node.Get()), "", r});
        arrows_.push_back(c.node);
        continue;
      }
      if (c.kind != DrawKind::Text || !c.text || c.plainText.empty() || c.color.a < 0.05f) continue;
      // A label faded out to nothing (its glyphs' own colour) is not seen either.
      float glyphs = 0.0f;
      for (const engine::TextPiece& p : c.text->pieces) glyphs = std::max(glyphs, p.color.a);
      if (glyphs * c.color.a < 0.05f) continue;
      const engine::Node* node = c.node.Get();
      if (!node) continue;
      if (popupsOnly && PathOf(node).rfind("Popup/", 0) != 0) continue;
      if (Covered(commands, index)) continue;
      engine::Rect visible = c.rect;
      if (c.clipped) {
        float x0 = std::max(visible.x, c.clip.x), y0 = std::max(visible.y, c.clip.y);
        float x1 = std::min(visible.xMax(), c.clip.xMax()), y1 = std::min(visible.yMax(), c.clip.yMax());
        if (x1 - x0 < 2.0f || y1 - y0 < 2.0f) continue;  // scrolled out of its view
      }
      if (c.rect.xMax() <= 0 || c.rect.yMax() <= 0 || c.rect.x >= width_ || c.rect.y >= height_) continue;
      bool blank = true;
      for (char ch : c.plainText) blank = blank && (ch == ' ' || ch == '\n');
      if (blank) continue;
      ++texts;
      const std::string path = PathOf(node);
      const TextLayoutResult& r = *c.text;
      engine::Vector2 box = c.rotation != 0.0f ? c.size : c.rect.size();
      box = {std::round(box.x), std::round(box.y)};
      const std::string where = stop + " [" + LanguageName(language_) + "] " + path + " \"" + c.plainText + "\"";
      const engine::Node* parent = node->GetParent();
      const bool typed = parent && parent->GetComponent<engine::InputField>() && node->name == "Text";
      if (typed) {
        // A typed text scrolls inside its field, which clips it.
        if (!c.clipped) Report(where + ": not clipped by its input field");
      } else if (!TextLayout::Fits(r, box)) {
        Report(where + ": " + std::to_string(static_cast<int>(r.contentSize.x)) + "x" +
               std::to_string(static_cast<int>(r.contentSize.y)) + " in " + std::to_string(static_cast<int>(box.x)) +
               "x" + std::to_string(static_cast<int>(box.y)));
      }
      if (r.truncated && r.pieces.size() == 1 && r.pieces[0].text == "\u2026") {
        Report(where + ": cut to nothing but the ellipsis");
      }
      if (std::string broken = BrokenWords(r, c.plainText, box.x); !broken.empty()) {
        Report(where + ":" + broken);
      }
      if (c.rotation != 0.0f || r.pieces.empty()) continue;
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (const engine::TextPiece& p : r.pieces) {
        // The glyphs' ink lies inside the font box, a little below its top and above its bottom.
        float inset = p.height * 0.18f;
        x0 = std::min(x0, c.rect.x + p.x), x1 = std::max(x1, c.rect.x + p.x + p.width);
        y0 = std::min(y0, c.rect.y + p.y + inset), y1 = std::max(y1, c.rect.y + p.y + p.height - inset);
      }
      if (c.clipped) {
        x0 = std::max(x0, c.clip.x), y0 = std::max(y0, c.clip.y);
        x1 = std::min(x1, c.clip.xMax()), y1 = std::min(y1, c.clip.yMax());
      }
      if (x1 <= x0 || y1 <= y0) continue;
      screens[ScreenOf(path)].push_back({path, c.plainText, {x0, y0, x1 - x0, y1 - y0}});
    }
    for (auto& [screen, shown] : screens) {
      for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
          const engine::Rect& a = shown[i].ink;
          const engine::Rect& b = shown[j].ink;
          float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
          float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
          if (w <= 2.0f || h <= 2.0f) continue;
          if (IntendedOverlap(shown[i].path, shown[j].path)) continue;
          Report(stop + " [" + LanguageName(language_) + "] " + shown[i].path + " \"" + shown[i].text +
                 "\" overlaps " + shown[j].path + " \"" + shown[j].text + "\"");
        }
      }
    }
    for (const Shown& arrow : arrows) {
      for (const Shown& text : screens[ScreenOf(arrow.path)]) {
        const engine::Rect& a = arrow.ink;
        const engine::Rect& b = text.ink;
        float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
        float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
        if (w <= 1.0f || h <= 1.0f) continue;
        Report(stop + " [" + LanguageName(language_) + "] guide arrow " + arrow.path + " covers " + text.path + " \"" +
               text.text + "\"");
      }
    }
    checked_ += texts;
    if (screenshots_) game_.Screenshot(std::string(LanguageName(language_)) + "-" + Slug(stop));
  }

  // One finding per node, text and kind, at the first stop that shows it.
  void Report(const std::string& finding) {
    std::string key = finding.substr(finding.find(" ["));
    if (std::find(keys_.begin(), keys_.end(), key) != keys_.end()) return;
    keys_.push_back(key);
    findings_.push_back(finding);
  }
  const std::vector<std::string>& Findings() const { return findings_; }
  // The guide arrows on show at the last stop, in drawing order.
  const std::vector<engine::Ref<engine::Node>>& Arrows() const { return arrows_; }
  int Checked() const { return checked_; }
  void SetScreenshots(bool on) { screenshots_ = on; }
  void SetTargetSize(float w, float h) { width_ = w, height_ = h; }

 private:
  static std::string Slug(const std::string& s) {
    std::string out;
    for (char ch : s) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '-';
    return out;
  }
  HudGame& game_;
  int language_;
  // A text under an opaque box drawn after it (a panel, a cover) is not seen.
  static bool Covered(const std::vector<DrawCommand>& commands, size_t index) {
    const engine::Rect& t = commands[index].rect;
    for (size_t j = index + 1; j < commands.size(); ++j) {
      const DrawCommand& c = commands[j];
      // A cover of three quarters or more (a lock's dimmer) leaves what is under it unread.
      if (c.kind != DrawKind::Rect || c.color.a < 0.75f || c.rotation != 0.0f || c.blend != engine::BlendMode::Normal) continue;
      engine::Rect r = c.rect;
      if (c.clipped) {
        float x0 = std::max(r.x, c.clip.x), y0 = std::max(r.y, c.clip.y);
        r = {x0, y0, std::min(r.xMax(), c.clip.xMax()) - x0, std::min(r.yMax(), c.clip.yMax()) - y0};
      }
      if (r.x <= t.x + 1 && r.y <= t.y + 1 && r.xMax() >= t.xMax() - 1 && r.yMax() >= t.yMax() - 1) return true;
    }
    return false;
  }
  std::vector<std::string> findings_;
  std::vector<std::string> keys_;
  std::vector<engine::Ref<engine::Node>> arrows_;
  int checked_ = 0;
  bool screenshots_ = false;
  float width_ = 1e9f, height_ = 1e9f;
};

class LayoutTourTest : public ::testing::TestWithParam<int> {};

TEST_P(LayoutTourTest, EveryTextFitsItsRectAndNoTwoOverlap) {
  const int language = GetParam();
  GameHarness::Options options;
  options.language = language;
  HudGame game(options);
  LayoutTour tour(game, language);
  tour.SetScreenshots(language == 1 || language == 2 || language == 6 || language == 7);

  // A new player: the nickname prompt, the intro's HUD, the notices.
  ASSERT_NO_FATAL_FAILURE(game.SignInAsGuest());
  ASSERT_TRUE(game.Click("Title/Start"));
  ASSERT_TRUE(game.WaitFor("Popup/NickName/Input"));
  game.StepSeconds(0.5);
  tour.Check("nickname", true);
  ASSERT_TRUE(game.Click("Popup/NickName/Input"));
  ASSERT_TRUE(game.Type("Sir Longername of the Northern Reach"));
  tour.Check("nickname-typed", true);
  engine::Node* input = game.Node("Popup/NickName/Input");
  ASSERT_NE(input, nullptr);
  {
    // Back to a name the server takes.
    auto* field = input->GetComponent<engine::InputField>();
    ASSERT_NE(field, nullptr);
    field->SetText("");
    ASSERT_TRUE(game.Type("Tourist"));
  }
  ASSERT_TRUE(game.Click("Popup/NickName/Confirm"));
  ASSERT_TRUE(game.WaitFor("Popup/End/Close", 20));
  game.StepSeconds(0.5);
  tour.Check("end-notice", true);
  ASSERT_TRUE(game.Click("Popup/End/Close"));
  ASSERT_TRUE(game.WaitForClearScreen());
  game.StepSeconds(2.0);
  tour.Check("intro");
  ASSERT_NO_FATAL_FAILURE(game.SkipIntro());
  ASSERT_TRUE(game.StepUntil([] { return InGameManager::Battle() != nullptr; }, 10));
  game.StepSeconds(1.0);
  tour.Check("first-stage");

  // A grown account.
  game.PassTutorial();
  DataManager* dm = DataManager::Instance();
  dm->AddCoin(987'654'321'000 - DataManager::Coin());
  UserData* user = DataManager::User();
  user->stage = 9999;
  user->nickName = "Ворошиловградский";
  LobbyUI::Instance()->Refresh(eLobbyTabType::None, true);
  InGameUI::Instance()->UpdateData();
  game.StepSeconds(1.0);
  tour.Check("hud-stage");
  InGameUI::Instance()->SetWaveInfo("Ogre King of the Eastern Marshes");
  game.StepSeconds(0.5);
  tour.Check("hud-boss");
  InGameUI::Instance()->SetWaveInfo("");
  // A late guide mission of a grown account: its counter far along, then done.
  {
    const auto& chain = SpecDataManager::Instance()->GuideMission();
    const GuideMissionMetaData& late = chain[chain.size() - 2];
    user->guideMission = GuideMissionData(late.id);
    user->guideMission->UpdateSpecData();
    user->guideMission->c = late.value > 1 ? late.value - 1 : 0;
    InGameUI::GuideMission()->Refresh();
    game.StepSeconds(0.5);
    tour.Check("hud-guide-late");
    user->guideMission->c = late.value;
    InGameUI::GuideMission()->Refresh();
    game.StepSeconds(0.5);
    tour.Check("hud-guide-late-done");
    game.PassTutorial();
    user->stage = 9999;
    InGameUI::Instance()->UpdateData();
    game.StepSeconds(0.5);
  }

  // Every tab and sub-tab.
  ASSERT_NO_FATAL_FAILURE(game.VisitEveryTab([&](const std::string& stop) { tour.Check(stop); }));

  // Every popup, with data where it shows a record.
  for (int i = 0; i < 8; ++i) {
    devserver::Mail mail;
    mail.uid = user->uid;
    mail.senderUid = 1;
    mail.senderNickname = "GM";
    mail.rewardType = "jewel";
    mail.title = i == 0 ? "Welcome" : "Compensation for the server maintenance of the weekend";
    mail.desc = "Thank you for playing.";
    mail.rewardCount = i == 1 ? 2147483647 : 50000;
    game.Server().AddMail(mail);
  }
  // The limited offers of every item set, five items a row, and a ranking of four-digit stages.
  if (TimeData* time = DataManager::Time()) {
    for (const PackageMetaData& row : SpecDataManager::Instance()->Package()) {
      if (row.set_id <= 0) continue;
      TimePackage pack;
      pack.id = row.pid;
      pack.endTime = NetworkManager::NowSeconds() + 3600.0 * 23;
      time->listEquipEventPack.push_back(pack);
    }
  }
  user->bestScore = 9999.63f;
  const ePopupType popups[] = {
      ePopupType::Setting,   ePopupType::LanguageSelect, ePopupType::MailBox,   ePopupType::Quest,
      ePopupType::Achievement, ePopupType::Boost,        ePopupType::Rebirth,   ePopupType::SevenDayEvent,
      ePopupType::Attendance, ePopupType::TimeEvent,     ePopupType::Ranking,   ePopupType::LimitPack,
      ePopupType::Video,     ePopupType::BanditPass,     ePopupType::Mission,   ePopupType::Promotion,
      ePopupType::Dungeon,   ePopupType::Help,           ePopupType::SlotUnlock, ePopupType::Review,
      ePopupType::OfflineReward, ePopupType::StageClear, ePopupType::HeroInfo,  ePopupType::EquipInfo,
      ePopupType::Reward,    ePopupType::ClearReward,    ePopupType::Common,    ePopupType::End};
  for (ePopupType type : popups) {
    const std::string name = "popup-" + std::to_string(static_cast<int>(type));
    SCOPED_TRACE(name);
    std::vector<RewardData> rewards = {RewardData(eRewardType::COIN, 0, 50000), RewardData(eRewardType::JEWEL, 0, 2500),
                                       RewardData(eRewardType::STONE, 0, 120)};
    switch (type) {
      case ePopupType::Reward: PopupOpener::ShowRewards(rewards, eRewardLocation::NONE); break;
      case ePopupType::ClearReward: PopupOpener::ShowClearReward(rewards); break;
      case ePopupType::StageClear: PopupOpener::ShowStageClear(TitleGame::Text(LanguageID::COMMON_STAGE) + " 9999"); break;
      case ePopupType::Common:
        PopupOpener::ShowQuestion(TitleGame::Text(LanguageID::COIN_DOUBLE_TITLE), TitleGame::Text(LanguageID::COMMON_STAGE),
                                  [] {}, [] {});
        break;
      case ePopupType::HeroInfo:
        PopupManager::Show(type);
        if (auto* p = PopupManager::GetPopup<PopupHeroInfo>()) p->SetData(dm->GetHeroData(10001));
        break;
      case ePopupType::EquipInfo:
        PopupManager::Show(type);
        if (auto* p = PopupManager::GetPopup<PopupEquipInfo>()) {
          EquipData item(SpecDataManager::Instance()->Equip().front());
          item.lv = 3;
          p->SetData(item);
        }
        break;
      default: PopupManager::Show(type); break;
    }
    game.StepSeconds(0.6);
    ASSERT_TRUE(game.Settle());
    game.StepSeconds(0.2);
    tour.Check(name, true);
    PopupManager::Hide(type);
    game.StepSeconds(0.6);
    PopupManager::RemoveAllLayer();
    while (PopupManager::TopType() != ePopupType::None) {
      PopupManager::Hide(PopupManager::TopType());
      game.StepSeconds(0.6);
    }
  }

  // Every guide the tutorial's missions give: the mission made current, its Guide pressed, and the
  // arrows followed as a player follows them, a stop at each step.
  int32_t lastType = 0;
  user->stage = 40;  // a stage the tables have, so that the battle runs under the guide
  // What the tutorial's guides point at: heroes to place and promote, items to wear and merge.
  for (HeroData& h : *DataManager::HeroList()) {
    if (h.MetaData() == nullptr) continue;
    h.star = std::max(h.star, 1);
    h.level = std::max(h.level, 1);
    h.exp = std::max(h.exp, 1000);
  }
  if (auto* items = DataManager::Equip()) {
    for (EquipData& e : *items) {
      e.lv = std::max(e.lv, 1);
      e.count = std::max<int64_t>(e.count, 8);
    }
  }
  dm->AddJewel(1'000'000);
  game.StepSeconds(3.0);
  for (const GuideMissionMetaData& row : SpecDataManager::Instance()->GuideMission()) {
    const int32_t type = static_cast<int32_t>(row.type);
    if (type >= GuideMissionUI::FIRST_MOVE_TYPE || type <= lastType) continue;
    lastType = type;
    const std::string name = "guide-" + std::to_string(type);
    SCOPED_TRACE(name);
    PopupManager::RemoveAllLayer();
    while (PopupManager::TopType() != ePopupType::None) {
      PopupManager::Hide(PopupManager::TopType());
      game.StepSeconds(0.6);
    }
    LobbyUI::Instance()->HideAllTab();
    game.StepSeconds(0.5);
    InGameUI::Instance()->GuideReset();
    user->guideMission = GuideMissionData(row.id);
    user->guideMission->UpdateSpecData();
    LobbyUI::Instance()->CheckLockTab();
    InGameUI::GuideMission()->Refresh();
    InGameUI::GuideMission()->OnClickGuide();
    std::vector<std::string> followed;
    for (int step = 0; step < 5; ++step) {
      game.StepSeconds(2.0);  // a step's fade or slide has ended
      game.Settle();
      tour.Check(name + "-" + std::to_string(step));
      std::string next;
      for (const auto& arrow : tour.Arrows()) {
        const engine::Node* node = arrow.Get();
        const std::string target = node && node->GetParent() ? PathOf(node->GetParent()) : "";
        if (!target.empty() && std::find(followed.begin(), followed.end(), target) == followed.end()) {
          next = target;
          break;
        }
      }
      if (next.empty()) break;
      followed.push_back(next);
      // A target that takes no tap now (a row still sliding in) is left as it is.
      game.GetApp().Host().GetUi().ClickPath(next);
    }
  }

  std::ofstream log(game.ScreenshotDir() / "findings.txt");
  for (const std::string& f : tour.Findings()) log << f << "\n";
  std::cout << "layout tour [" << LanguageName(language) << "]: " << tour.Checked() << " texts checked, "
            << tour.Findings().size() << " findings\n";
  for (const std::string& f : tour.Findings()) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutTourTest, ::testing::Values(1, 2, 3, 4, 5, 6, 7),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(LanguageName(info.param)); });

}  // namespace
