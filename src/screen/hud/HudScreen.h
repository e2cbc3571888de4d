#pragma once
// Builds the battle HUD of the game scene in code, on the 720 x 1280 portrait canvas:
//
//   Hud                         the canvas with InGameUI (the banner, gauges and feed honour the
//                               safe area through Hud/Safe)
//   Hud/Safe/StageInfo          stage banner, enemy and time gauges, boost timers, banner feed
//   Hud/<Button>                EnterBoss, GiveUp, ContinueBoss, ContinueMission, Speed,
//                               CoinDouble, Quest, Achieve, Attendance, Attendance30, Rebirth,
//                               Boost, TimeEvent, Ranking, LimitProduct, BossInfo, CoinBonus
//   Hud/Safe/GuideMission/Bar/Body/<Guide|Move|Get>   the guide-mission bar (the body slides)
//   Hud/Noti                    the notification banner
//   Hud/GameDimmed              the full-screen dimmer of scene changes
//   GuideToast/Safe/Holder/Alert/<Get|Close>   the guide toast, a canvas of its own over the lobby
//
// The feed's line template joins the object pool of the battle (built before the HUD).
namespace engine {
class Engine;
class Node;
}  // namespace engine

class HudScreen {
 public:
  static constexpr int SORTING_ORDER = 10;
  static engine::Node* Build(engine::Engine& engine);
};
