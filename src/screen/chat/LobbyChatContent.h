#pragma once
// The lobby chat: the panel in which the player reads and writes the game's public channel. It
// joins the channel through the chat manager, keeps the newest 100 messages, draws one pooled
// line per message, sends the player's text (at most 30 16-bit units) and hands the newest
// message to the lobby's one-line preview. The panel slides up from below the screen; each
// opening posts the player's best score to the weekly ranking. Receiving and redrawing go on
// while it is hidden. The component lives on a node that stays active; `rtContent` is the panel.
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/DelayedCalls.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ScrollRect.h"
#include "server/ChatData.h"

class ContentFitterRefresh;
class LobbyChatContentItem;

class LobbyChatContent : public engine::Component {
  ENGINE_COMPONENT(LobbyChatContent)

 public:
  static constexpr float HIDE_POS_Y = -522.0f;
  static constexpr float SHOW_POS_Y = 121.0f;
  static constexpr float SLIDE_SECONDS = 0.3f;
  static constexpr size_t MAX_MESSAGES = 100;
  static constexpr size_t MAX_SEND_LENGTH = 30;  // 16-bit units

  std::function<void(const ChatData&)> GetMessage;
  engine::Ref<engine::RectTransform> rtContent;
  engine::Ref<engine::InputField> inputMsg;
  engine::Ref<engine::Node> trItemParent;
  engine::Ref<engine::ScrollRect> scrollView;
  engine::Ref<ContentFitterRefresh> fitterRefresh;
  std::string channelName;
  bool isStart = false;
  std::vector<ChatData> listChatData;
  std::vector<engine::Ref<LobbyChatContentItem>> listItem;

  bool IsShown() const;
  void Init();
  void Show();
  void Hide();
  void OnClickSend();
  void ClearChat();

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void ConnectChatChannel();
  engine::Task JoinSequence();
  engine::Task OpenSequence();
  void OnConnectedChat();
  void OnGetPublicMessage(const std::string& channel, const std::vector<ChatData>& messages);
  void UpdateChatItem();
  void SendMessage();
  void ScrollToBottom();
  void Slide(float y, bool hideAtEnd);

  engine::Coroutine joinSequence, openSequence;
  bool rankingAnswered = false;
  engine::DelayedCall scrollDelay;
  base::Subscription connectedSubscription, messageSubscription;
};
