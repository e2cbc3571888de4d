/*
 * Follows content from files on disk to sprites and animation clips. Each case writes or spells
 * out small inputs, hands them to the image decoder, the clip library or the art library, and
 * checks sizes, single pixels, clip data and error texts. The clip, art and sprite libraries are
 * process-wide instances, so what one test loads is still there for the next. For that reason the
 * clip test ends by loading the game's own file again, and the art test ends by switching the art
 * off and clearing the sprites.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/AnimationClipLibrary.h"
#include "engine/Animator.h"
#include "engine/ArtLibrary.h"
#include "engine/HeadlessHost.h"
#include "engine/ImageDecoder.h"
#include "engine/SpriteLibrary.h"
#include "engine/SpriteRenderer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Wiped before use, so files left by an earlier run cannot make a test pass. The name keeps the
// folders of different tests apart, and a caller must not ask for the same name twice while it
// still needs the files.
fs::path TestDir(const std::string& name) {
  fs::path dir = fs::path(TAVRIN_BUILD_DIR) / "test-tmp" / "engine" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Binary mode keeps the image bytes exactly as they are on disk. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary, so the file is flushed and closed by the end of that statement and
// can be read as soon as the call returns.
void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A w x h ARGB image filled with `argb`, its top-left pixel `corner`, saved as PNG or JPEG.
void SaveImage(const fs::path& p, int w, int h, uint32_t argb, uint32_t corner, bool jpeg = false) {
  fs::create_directories(p.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // A failed ASSERT leaves only this helper, not the test that called it, and it compiles only
  // because the helper returns void.
  ASSERT_NE(s, nullptr);
  auto* px = static_cast<uint32_t*>(s->pixels);
  // One flat loop over w * h works because a row of 32-bit pixels is exactly w * 4 bytes long,
  // with no padding between rows.
  for (int i = 0; i < w * h; ++i) px[i] = argb;
  px[0] = corner;
  ASSERT_EQ(jpeg ? IMG_SaveJPG(s, p.c_str(), 90) : IMG_SavePNG(s, p.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// The pitch is the length of a row in bytes, so it is divided by 4 to step in whole pixels. Asking
// for the pixels is also what makes a sprite that was loaded lazily decode.
uint32_t Pixel(const Sprite& s, int x, int y) {
  SDL_Surface* px = s.Pixels();
  return static_cast<const uint32_t*>(px->pixels)[y * (px->pitch / 4) + x];
}

TEST(ContentLoadTest, ImagesDecodeFromBytesAndBadOnesSayWhy) {
  fs::path dir = TestDir("decode");
  // Width and height differ so that swapping them would show, and the red corner shows whether the
  // first pixel stays at the top left.
  SaveImage(dir / "a.png", 12, 8, 0xFF2040C0, 0xFFFF0000);
  // One flat colour, and only the size is checked later, because JPEG does not keep pixel values
  // exactly.
  SaveImage(dir / "a.jpg", 16, 16, 0xFF808080, 0xFF808080, true);
  std::string png = ReadBytes(dir / "a.png"), jpg = ReadBytes(dir / "a.jpg");
  std::string error;
  SpritePtr s = ImageDecoder::Decode(png, "thumb", &error);
  ASSERT_NE(s, nullptr) << error;
  EXPECT_EQ(s->NativeSize(), Vector2(12, 8));
  EXPECT_EQ(Pixel(*s, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(Pixel(*s, 5, 5), 0xFF2040C0u);
  SpritePtr j = ImageDecoder::Decode(jpg, "photo", &error);
  ASSERT_NE(j, nullptr) << error;
  EXPECT_EQ(j->NativeSize(), Vector2(16, 16));

  std::string huge = png;  // a header that claims 100000 x 8 pixels
  // Bytes 16 to 19 of a PNG hold the width, high byte first: 0x000186A0 is 65536 + 34304 + 160 =
  // 100000. The height stays 8. The chunk's checksum is not updated, so the expected message also
  // needs the size to be refused before a checksum error is reported.
  huge[16] = 0, huge[17] = 1, huge[18] = static_cast<char>(0x86), huge[19] = static_cast<char>(0xA0);
  struct Case {
    const char* what;
    std::string bytes;
    size_t cap;
    const char* says;
  };
  // The cut files keep their opening signature, so they are recognised as PNG or JPEG and fail
  // later as corrupt. The cap case allows one byte less than the file has, the tightest limit that
  // must still refuse it.
  const Case cases[] = {
      {"empty", "", ImageDecoder::kDefaultMaxBytes, "empty"},
      {"not an image", "GIF89a......", ImageDecoder::kDefaultMaxBytes, "not a PNG or JPEG"},
      {"over the cap", png, png.size() - 1, "over the cap"},
      {"cut short", png.substr(0, png.size() / 2), ImageDecoder::kDefaultMaxBytes, "corrupt png"},
      {"cut jpeg", jpg.substr(0, 40), ImageDecoder::kDefaultMaxBytes, "corrupt jpeg"},
      {"too many pixels", huge, ImageDecoder::kDefaultMaxBytes, "out of range"},
  };
  for (const Case& c : cases) {
    // Emptied so that the text left by the previous case cannot satisfy this one.
    error.clear();
    EXPECT_EQ(ImageDecoder::Decode(c.bytes, "x", &error, c.cap), nullptr) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
}

TEST(ContentLoadTest, ClipsComeFromTheContentFileWithAFallbackThatIsLogged) {
  AnimationClipLibrary& clips = AnimationClipLibrary::Instance();
  std::string error;
  // The game's own file reads.
  ASSERT_TRUE(clips.LoadFile(std::string(TAVRIN_CONTENT_DIR) + "/art/clips.json", &error)) << error;
  // The default Attack lists its later event first to show that loading sorts them. That event
  // lies exactly at the clip's length of 0.6, which is allowed; a time beyond the length is
  // refused further down.
  ASSERT_TRUE(clips.Load(R"({
    "default": {"Idle": {"length": 1.0, "loop": true},
                "Attack": {"length": 0.6, "loop": false, "frames": "attack",
                           "events": [{"time": 0.6, "function": "OnAttackEndEvent"},
                                      {"time": 0.25, "function": "OnAttackEvent"}]}},
    "units": {"boss": {"Attack": {"length": 0.9, "events": [{"time": 0.45, "function": "OnAttackEvent"}]}},
              "hero.7": {"Skill": {"length": 1.2, "events": [{"time": 0.5, "function": "OnSkillExtraEvent", "int": 3}]}}}
  })", &error)) << error;
  std::vector<std::string> lines;
  // The sink writes into a local vector, so the old sink has to be put back before this test
  // returns.
  auto old = base::Log::SetSink([&](base::LogLevel, std::string_view m) { lines.emplace_back(m); });

  HeadlessHost host;
  Node* body = host.GetEngine().CreateNode("Body");
  body->AddComponent<SpriteRenderer>();
  auto* animator = body->AddComponent<Animator>();
  // hero.7 defines only Skill itself, so its Idle and Attack have to come from the default block.
  animator->LoadClips("hero.7");
  EXPECT_TRUE(animator->HasState("Idle"));
  EXPECT_TRUE(animator->HasState("Skill")) << "the unit's own extra state";
  EXPECT_EQ(animator->EventTime("Attack", "OnAttackEvent"), 0.25f) << "events sorted by time";
  EXPECT_EQ(animator->EventTime("Skill", "OnSkillExtraEvent"), 0.5f);
  EXPECT_EQ(animator->GetClip("Skill")->events[0].intParameter, 3);
  EXPECT_FALSE(animator->GetClip("Attack")->frames.empty()) << "a placeholder frame without art";
  EXPECT_TRUE(animator->Play("Attack"));

  // Neither id has an entry of its own. The first falls back to "boss", the part before the dot,
  // and gets 0.9; "monster" has no entry either, so the second gets the default 0.6.
  EXPECT_EQ(clips.Clip("boss.30001", "Attack").length, 0.9f) << "the kind's clip";
  EXPECT_EQ(clips.Clip("monster.10001", "Attack").length, 0.6f) << "the default";
  // Death is defined nowhere, yet the caller still gets a clip under the name it asked for, one
  // that does not loop and fires no events.
  AnimationClip missing = clips.Clip("monster.10001", "Death");
  EXPECT_EQ(missing.name, "Death");
  EXPECT_FALSE(missing.loop);
  EXPECT_TRUE(missing.events.empty());
  // Asked a second time only so that the count below can tell one log line per missing clip from
  // one per request.
  clips.Clip("monster.10001", "Death");
  base::Log::SetSink(old);
  int logged = 0;
  for (const auto& l : lines) logged += l.find("no clip Death for monster.10001") != std::string::npos;
  EXPECT_EQ(logged, 1) << "logged once";

  // A bad file changes nothing and says why.
  for (const char* bad : {"[1]", R"({"default": {"Attack": {"length": 0.5, "events": [{"time": 0.9, "function": "X"}]}}})",
                          R"({"default": {"Attack": {"length": "long"}}})", "{"}) {
    // In order: the top level is not an object, an event at 0.9 lies past the length of 0.5, a
    // length is text, and the JSON breaks off.
    EXPECT_FALSE(clips.Load(bad, &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  // Still the 0.9 of the last good load, so a refused file has not replaced or emptied the table.
  EXPECT_EQ(clips.Clip("boss.1", "Attack").length, 0.9f);
  ASSERT_TRUE(clips.LoadFile(std::string(TAVRIN_CONTENT_DIR) + "/art/clips.json", &error)) << error;
}

// A folder laid out like the art set: a unit frame with a magenta marker, a portrait, the team
// colours, and the two maps.
TEST(ContentLoadTest, ArtSetSpritesAreRecolouredMirroredAndMappedFromTheGamesIds) {
  fs::path root = TestDir("artset");
  // The first magenta value, F49AC1, is the marker colour painted into the images below. On a unit
  // it is swapped for the first value of its team's range: 2E419B for heroes, FF0000 for monsters.
  WriteText(root / "data/core/team-colors.cfg",
            "[color_range]\n    id=red\n    rgb=FF0000,FFFFFF,000000,FF0000\n[/color_range]\n"
            "[color_range]\n    id=blue\n    rgb=2E419B,FFFFFF,0F0F0F,0000FF\n[/color_range]\n"
            "[color_palette]\n    magenta=F49AC1,3F0016,55002A\n[/color_palette]\n");
  // The unit frame and the portrait get identical pixels, so a difference after loading can come
  // only from the role they are loaded under.
  SaveImage(root / "units/soldier.png", 4, 2, 0xFF808080, 0xFFF49AC1);
  SaveImage(root / "portraits/soldier.png", 4, 2, 0xFF808080, 0xFFF49AC1);
  SaveImage(root / "story/hills.png", 300, 300, 0xFF406020, 0xFF406020);
  WriteText(root / "roles.json", R"({"_comment": "x", "bg.hills": "story/hills.png",
    "hero.soldier.base": "units/soldier.png", "monster.soldier.base": "units/soldier.png",
    "hero.soldier.portrait": "portraits/soldier.png",
    "hero.soldier.attack": ["units/soldier.png", "units/missing.png"],
    "sfx.hit": "sounds/hit.ogg", "bad.escape": "../outside.png"})");
  WriteText(root / "sounds/hit.ogg", "not really a sound");
  WriteText(root / "ids.json", R"({"units": {"hero.1": "hero.soldier"},
    "sprites": {"HeroProfile/profile_1": "hero.soldier.portrait"}, "sounds": {"sfx_hit": "sfx.hit"}})");
  ArtLibrary& art = ArtLibrary::Instance();
  // roles.json ties roles to files under the root, and ids.json ties the game's own names to
  // roles, so a lookup by game name goes through both.
  ASSERT_TRUE(art.Configure(root.string(), (root / "roles.json").string(), (root / "ids.json").string()));
  EXPECT_FALSE(art.HasRole("bad.escape")) << "paths stay inside the data root";
  EXPECT_EQ(art.SoundFile("sfx_hit"), (root / "sounds/hit.ogg").string());
  EXPECT_EQ(art.SoundFile("sfx_none"), "");

  SpritePtr hero = art.Load("hero.soldier.base", 0, ArtLibrary::Team::Hero);
  SpritePtr monster = art.Load("monster.soldier.base", 0, ArtLibrary::Team::Monster);
  SpritePtr face = art.Load("hero.soldier.portrait", 0, ArtLibrary::TeamOf("hero.soldier.portrait"));
  ASSERT_TRUE(hero && monster && face);
  // The size is known at once, the pixels are decoded when first asked for.
  EXPECT_EQ(hero->NativeSize(), Vector2(4, 2));
  // This has to come before the first Pixel call, which decodes the sprite.
  EXPECT_FALSE(hero->Decoded());
  EXPECT_EQ(Pixel(*hero, 0, 0), 0xFF2E419Bu) << "the reference marker takes the blue range's mid";
  // The image is 4 wide, so mirroring moves the marker from x = 0 to x = 3 and leaves plain grey
  // at x = 0.
  EXPECT_EQ(Pixel(*monster, 3, 0), 0xFFFF0000u) << "red, and mirrored";
  EXPECT_EQ(Pixel(*monster, 0, 0), 0xFF808080u);
  EXPECT_EQ(Pixel(*face, 0, 0), 0xFFF49AC1u) << "portraits keep their colours";
  EXPECT_EQ(hero->pixelsPerUnit, ArtLibrary::kUnitPixelsPerUnit);
  EXPECT_EQ(art.Frames("hero.soldier.attack", ArtLibrary::Team::Hero).size(), 1u) << "a missing frame is skipped";
  EXPECT_EQ(art.Load("hero.soldier.base", 0, ArtLibrary::Team::Hero), hero) << "small sprites are kept";
  // A large image is kept only while it is held: its pixels go with the last holder.
  SpritePtr hills = art.Load("bg.hills");
  ASSERT_TRUE(hills && hills->Pixels());
  EXPECT_EQ(art.Load("bg.hills"), hills);
  // A weak pointer watches the sprite without holding it, so once hills is reset it expires only
  // if the library keeps no owning pointer of its own.
  std::weak_ptr<const Sprite> held = hills;
  hills.reset();
  EXPECT_TRUE(held.expired());
  EXPECT_EQ(Pixel(*art.Load("bg.hills"), 10, 10), 0xFF406020u) << "and is read again when asked for";

  // The game asks by its own names.
  SpriteLibrary::Instance().Clear();
  // The two names join to "HeroProfile/profile_1", which ids.json maps to the portrait role, hence
  // the unchanged marker colour. profile_2 is not listed and gets a placeholder.
  SpritePtr profile = SpriteLibrary::Instance().Get("HeroProfile", "profile_1");
  EXPECT_FALSE(profile->placeholder);
  EXPECT_EQ(Pixel(*profile, 0, 0), 0xFFF49AC1u);
  EXPECT_TRUE(SpriteLibrary::Instance().Get("HeroProfile", "profile_2")->placeholder);
  // hero.1 stands for hero.soldier, so its Attack takes the frames of hero.soldier.attack: two are
  // listed, one exists.
  AnimationClip attack = AnimationClipLibrary::Instance().Clip("hero.1", "Attack");
  ASSERT_EQ(attack.frames.size(), 1u);
  EXPECT_FALSE(attack.frames[0]->placeholder);

  // Both steps are needed: without the clear, sprites already found could still be handed out
  // after the art is off.
  art.Disable();
  SpriteLibrary::Instance().Clear();
  EXPECT_TRUE(SpriteLibrary::Instance().Get("HeroProfile", "profile_1")->placeholder);
  EXPECT_EQ(art.Load("hero.soldier.base"), nullptr);
}

}  // namespace
}  // namespace engine
