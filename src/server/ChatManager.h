#pragma once
// The chat: channels of small JSON messages (`ChatMessage`) on an MQTT broker, parsed into
// `ChatData` for whoever listens (the lobby's chat panel).
//
// The broker authenticates the player with the credentials the game server issued at sign-in
// (user name: the uid; password: `NetworkManager::ChatPassword`, a new one at every sign-in) and
// lets it publish only its own submissions, tavrin/submit/<uid>/chat/<channel> and
// tavrin/submit/<uid>/private/<target>. The server's relay checks each one and publishes it where
// players read, stamped with the sender's uid, nickname and rank from the server's records:
//   tavrin/chat/<channel>/<sender uid>, tavrin/private/<target uid>/<sender uid>.
// So the sender of a message is the id in its topic, never what the body says, and a message is
// `ChatData::stamped` when its body names that id too. Joining a channel also reads its retained
// history (tavrin/history/<channel>, the last 100 messages the relay published) and delivers the
// last `maxCount` of it. Each message carries the relay's message id (a user property), so
// nothing reaches the listeners twice, not even the history fetched again after a reconnect.
//
// Rulings: a subscription the broker refuses is not joined (logged); a message that does not
// parse, is larger than the relay sends, is not UTF-8, carries no relay id or comes retained on a
// live topic is skipped (logged) and the others are delivered; a text the relay would refuse for
// its size is not sent (logged); a lost connection is retried after 1, 2, 4 ... 30 s of real time
// while the game wants the chat; a new connect sequence replaces the old client. Network work
// runs in Update and never blocks.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/Event.h"
#include "data/SceneSingleton.h"
#include "engine/Coroutine.h"
#include "server/ChatData.h"
#include "server/ChatDataType.h"
#include "server/ChatType.h"

namespace platform {
class MqttClient;
}

class ChatManager : public SceneSingleton<ChatManager> {
  ENGINE_COMPONENT_NO_COPY(ChatManager)

 public:
  // Levels of DebugReturn.
  enum class DebugLevel { OFF = 0, ERROR = 1, WARNING = 2, INFO = 3, ALL = 5 };
  static constexpr float kFirstRetrySeconds = 1.0f;
  static constexpr float kMaxRetrySeconds = 30.0f;
  // The largest body the relay takes, the largest message it publishes and the largest history.
  static constexpr size_t kMaxSubmitBytes = 1024;
  static constexpr size_t kMaxMessageBytes = 2048;
  static constexpr size_t kMaxHistoryBytes = 512 * 1024;

  base::Event<const std::string&, const std::vector<ChatData>&> OnGetPublicMessage;
  base::Event<const std::string&, const std::vector<ChatData>&> OnGetPrivateMessage;
  base::Event<> OnConnectedCallback;

  std::string appId;  // the chat account's application id (deployment settings)
  std::vector<std::string> defaultChannels{"PUBLIC", "SYSTEM"};
  int32_t historyLengthToFetch = 20;
  bool connectedState = false;
  bool menualyConnected = false;
  std::vector<std::string> subscribedChannels;
  std::map<std::string, std::function<void(const std::string&)>> subscribedCallback;

  ChatManager();
  ~ChatManager() override;

  bool IsConnected() const { return connectedState; }
  void ConnectServer();
  void DisconnectServer();

  void JoinChannel(const std::string& channelName, int maxCount, std::function<void(const std::string&)> callback);
  void LeaveChannel(const std::string& channelName);
  bool IsStayingChannel(const std::string& channelName) const;

  void SendChannelMessage(const std::string& channelName, const std::string& msg);
  void SendPublicMessage(const std::string& msg);
  void SendSystemMessage(const std::string& msg);
  void SendChannelJoinMsg(const std::string& channelName);
  void SendChannelLeaveMsg(const std::string& channelName);
  void SendChannelInviteGame(const std::string& channelName, const std::vector<std::string>& data);
  void SendOnlinePing(const std::string& channelName);
  void SendOfflinePing(const std::string& channelName);
  void SendPrivateMessage(const std::string& targetUser, const std::string& msg);

  std::string CreateMessageJsonStr(ChatType chatType, const std::string& msg,
                                   const std::vector<std::string>* args) const;

  // The chat client's listener operations.
  virtual void DebugReturn(DebugLevel level, const std::string& message);
  virtual void OnDisconnected();
  virtual void OnConnected();
  virtual void OnChatStateChange(int state);
  virtual void OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                             const std::vector<std::string>& messages);
  virtual void OnPrivateMessage(const std::string& sender, const std::string& message, const std::string& channelName);
  virtual void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results);
  virtual void OnUnsubscribed(const std::vector<std::string>& channels);
  virtual void OnStatusUpdate(const std::string& user, int status, bool gotMessage, const std::string& message);
  virtual void OnUserSubscribed(const std::string& channel, const std::string& user);
  virtual void OnUserUnsubscribed(const std::string& channel, const std::string& user);

  // Who the chat speaks for: the signed-in player once its data is loaded and it has a
  // nickname; none before. Virtual so that a test can speak for a player of its own.
  struct Player {
    int32_t uid = 0;
    std::string password;  // the broker's, from the sign-in
    std::string nick;
    int32_t rank = 0;
  };
  virtual std::optional<Player> CurrentPlayer() const;

  // A channel name is one topic level: 1 to 100 bytes, none of "/", "+", "#" or NUL.
  static bool IsValidChannelName(const std::string& channelName);
  // Seconds until the next reconnect attempt (0 when none is waiting); tests read it.
  double RetryInSeconds() const;
  bool HasClient() const { return chatClient != nullptr; }

 protected:
  // Every message the chat client receives, in the order the broker sent it.
  void ReceiveMessage(const std::string& topic, const std::string& payload, bool retained,
                      const std::vector<std::pair<std::string, std::string>>& userProperties);
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  struct PendingSubscription {
    std::string channel;
    int historyCount = 0;
  };
  engine::Task ConnectSequence(uint64_t run);
  void CreateClient();
  void ConnectClient();
  void Subscribe(const std::string& channel, int historyCount);
  void Publish(const std::string& topic, const std::string& body);
  void SendKind(const std::string& channelName, ChatType kind, const std::string& msg,
                const std::vector<std::string>* args);
  // Whether a relayed message may be read at all (logged when not).
  bool Acceptable(const std::string& where, const std::string& payload, const std::string& id, bool retained);
  void ReceiveHistory(const std::string& channel, const std::string& payload);
  void OnSubscribeAnswer(int mid, const std::vector<int>& reasonCodes);
  // True (and remembered) the first time the message `id` of `sender` on `channel` is seen.
  bool FirstSight(const std::string& channel, const std::string& sender, const std::string& id);
  void FlushIncoming();
  double Now() const;
  std::string OwnId() const;

  std::unique_ptr<platform::MqttClient> chatClient;
  std::vector<std::unique_ptr<platform::MqttClient>> retired_;  // replaced clients, destroyed next frame
  uint64_t connectRun_ = 0;
  // Set by the client's callbacks (which run inside its Loop) and handled after it.
  bool connectedEvent_ = false;
  bool lostEvent_ = false;
  double retryAt_ = -1.0;
  float retryDelay_ = kFirstRetrySeconds;
  std::map<int, PendingSubscription> pendingSubscriptions_;
  std::map<int, std::string> pendingPublishes_;
  std::map<std::string, int> historyWanted_;  // channel -> messages to deliver from its history
  struct Seen {
    std::set<std::string> keys;
    std::deque<std::string> order;
  };
  std::map<std::string, Seen> seen_;
  // Messages of this frame, by channel, in order of arrival.
  std::vector<std::pair<std::string, std::pair<std::string, std::string>>> incoming_;
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> privateChannels_;
  std::vector<std::tuple<std::string, std::string, std::string>> incomingPrivate_;  // sender, body, channel
  std::string sessionTag_;
  uint64_t messageCounter_ = 0;
};
