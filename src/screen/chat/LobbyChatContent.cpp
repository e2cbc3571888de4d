#include "screen/chat/LobbyChatContent.h"

#include <algorithm>

#include "battle/ObjectPoolManager.h"
#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/StringConst.h"
#include "data/records/UserData.h"
#include "engine/Engine.h"
#include "engine/TweenLibrary.h"
#include "popups/ToastPop.h"
#include "screen/chat/LobbyChatContentItem.h"
#include "server/ChatManager.h"
#include "server/NetworkManager.h"
#include "ui_toolkit/ContentFitterRefresh.h"

void LobbyChatContent::Start() {
  ChatManager* chat = ChatManager::Instance();
  if (chat == nullptr) return;
  engine::Ref<LobbyChatContent> self(this);
  connectedSubscription = chat->OnConnectedCallback.Subscribe([self] {
    if (LobbyChatContent* c = self.Get()) c->OnConnectedChat();
  });
  messageSubscription = chat->OnGetPublicMessage.Subscribe(
      [self](const std::string& channel, const std::vector<ChatData>& messages) {
        if (LobbyChatContent* c = self.Get()) c->OnGetPublicMessage(channel, messages);
      });
}

void LobbyChatContent::OnDestroy() {
  connectedSubscription.Reset();
  messageSubscription.Reset();
  if (scrollDelay) GetEngine()->CancelInvoke(scrollDelay);
}

void LobbyChatContent::OnEnable() {
  if (isStart) ConnectChatChannel();
}

void LobbyChatContent::Init() {
  if (isStart) return;
  Hide();
  ConnectChatChannel();
  isStart = true;
}

bool LobbyChatContent::IsShown() const {
  const engine::RectTransform* rt = rtContent.Get();
  return rt != nullptr && rt->GetNode()->activeSelf();
}

void LobbyChatContent::ConnectChatChannel() {
  const ChatManager* chat = ChatManager::Instance();
  if (chat != nullptr && chat->IsStayingChannel(StringConst::CHAT_PUBLIC_CHANNEL)) return;
  listChatData.clear();
  if (joinSequence) StopCoroutine(joinSequence);
  joinSequence = StartCoroutine(JoinSequence());
}

engine::Task LobbyChatContent::JoinSequence() {
  channelName = StringConst::CHAT_PUBLIC_CHANNEL;
  if (ChatManager* chat = ChatManager::Instance(); chat != nullptr && !chat->IsConnected()) chat->ConnectServer();
  co_await engine::WaitUntil{[] {
    const ChatManager* chat = ChatManager::Instance();
    return chat != nullptr && chat->IsConnected();
  }};
  ClearChat();
  listChatData.clear();
  joinSequence = {};
  if (ChatManager* chat = ChatManager::Instance()) chat->JoinChannel(channelName, static_cast<int>(MAX_MESSAGES), nullptr);
}

void LobbyChatContent::OnConnectedChat() {
  ClearChat();
  listChatData.clear();
}

void LobbyChatContent::OnGetPublicMessage(const std::string& channel, const std::vector<ChatData>& messages) {
  if (channel != channelName) return;
  // The chat manager delivers each message once (also across a history fetched again).
  listChatData.insert(listChatData.end(), messages.begin(), messages.end());
  UpdateChatItem();
}

void LobbyChatContent::ClearChat() {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  for (const auto& item : listItem) {
    if (LobbyChatContentItem* line = item.Get(); line != nullptr && pool != nullptr) {
      pool->ReturnObjectToPool(line->GetNode());
    }
  }
  listItem.clear();
}

void LobbyChatContent::UpdateChatItem() {
  ClearChat();
  if (listChatData.size() > MAX_MESSAGES) {
    listChatData.erase(listChatData.begin(), listChatData.end() - static_cast<std::ptrdiff_t>(MAX_MESSAGES));
  }
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  engine::Node* parent = trItemParent.Get();
  if (pool != nullptr && parent != nullptr) {
    for (const ChatData& data : listChatData) {
      engine::Node* node = pool->GetObjectFromPool(ObjectPool::UIPoolObjectType::ChatItem, engine::Vector3{});
      auto* line = node ? node->GetComponent<LobbyChatContentItem>() : nullptr;
      if (line == nullptr) break;
      node->SetParent(parent, false);
      node->localPosition = {};
      node->localScale = engine::Vector3::One();
      line->SetData(data);
      listItem.emplace_back(line);
    }
  }
  if (ContentFitterRefresh* fitter = fitterRefresh.Get()) fitter->RefreshContentFitters();
  if (!listChatData.empty() && GetMessage) GetMessage(listChatData.back());
  engine::Engine* engine = GetEngine();
  if (scrollDelay) engine->CancelInvoke(scrollDelay);
  engine::Ref<LobbyChatContent> self(this);
  scrollDelay = engine->Invoke(
      SLIDE_SECONDS,
      [self] {
        if (LobbyChatContent* c = self.Get()) {
          c->scrollDelay = {};
          c->ScrollToBottom();
        }
      },
      engine::TimeMode::Real, engine::Ref<engine::Object>(this));
}

void LobbyChatContent::ScrollToBottom() {
  if (engine::ScrollRect* scroll = scrollView.Get()) scroll->SetVerticalNormalizedPosition(0.0f);
}

void LobbyChatContent::OnClickSend() {
  SendMessage();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void LobbyChatContent::SendMessage() {
  engine::InputField* input = inputMsg.Get();
  if (input == nullptr || input->text().empty()) return;
  const std::string text = input->text();
  if (LobbyChatContentItem::Utf16Length(text) > MAX_SEND_LENGTH) {
    ToastPop::Show(LanguageID::MSG_CHAT_MAX_LENGTH);
    return;
  }
  input->SetText("");
  if (ChatManager* chat = ChatManager::Instance()) chat->SendChannelMessage(channelName, text);
}

void LobbyChatContent::Show() {
  engine::RectTransform* rt = rtContent.Get();
  if (rt == nullptr || rt->GetNode()->activeSelf()) return;
  rt->GetNode()->SetActive(true);
  Slide(SHOW_POS_Y, false);
  openSequence = StartCoroutine(OpenSequence());
}

engine::Task LobbyChatContent::OpenSequence() {
  co_await engine::WaitForSecondsRealtime{SLIDE_SECONDS};
  ScrollToBottom();
  NetworkManager* network = NetworkManager::Instance();
  const UserData* user = DataManager::User();
  if (network == nullptr || user == nullptr) co_return;
  RankInfo info;
  info.lv = user->level;
  rankingAnswered = false;
  engine::Ref<LobbyChatContent> self(this);
  network->UpdateWeeklyRanking("SCORE_RANKING", user->bestScore * 100.0f, info,
                               [self](NetworkState state, const std::optional<WeeklyRankingInfo>&) {
                                 LobbyChatContent* chat = self.Get();
                                 if (chat != nullptr && state != NetworkState::NONE) chat->rankingAnswered = true;
                               });
  co_await engine::WaitUntil{[this] { return rankingAnswered; }};
  openSequence = {};
}

void LobbyChatContent::Hide() {
  engine::RectTransform* rt = rtContent.Get();
  if (rt == nullptr) return;
  if (!rt->GetNode()->activeSelf()) {
    GetEngine()->Tweens().Kill(rt);
    rt->anchoredPosition.y = HIDE_POS_Y;
    return;
  }
  // Only the opening's own sequence stops: a join still waiting for the connection goes on.
  if (openSequence) StopCoroutine(openSequence);
  openSequence = {};
  Slide(HIDE_POS_Y, true);
}

void LobbyChatContent::Slide(float y, bool hideAtEnd) {
  engine::RectTransform* rt = rtContent.Get();
  engine::TweenLibrary& tweens = GetEngine()->Tweens();
  tweens.Kill(rt);
  engine::Tween tween = tweens.To<float>(
      rt, [rt] { return rt->anchoredPosition.y; }, [rt](const float& v) { rt->anchoredPosition.y = v; }, y,
      SLIDE_SECONDS);
  tween.SetTimeMode(engine::TimeMode::Real);
  if (hideAtEnd) {
    engine::Ref<engine::Node> node(rt->GetNode());
    tween.OnComplete([node] {
      if (engine::Node* n = node.Get()) n->SetActive(false);
    });
  }
}

void LobbyChatContent::RemapRefs(const engine::CloneMap& map) {
  map.Remap(rtContent);
  map.Remap(inputMsg);
  map.Remap(trItemParent);
  map.Remap(scrollView);
  map.Remap(fitterRefresh);
  for (auto& item : listItem) map.Remap(item);
}
