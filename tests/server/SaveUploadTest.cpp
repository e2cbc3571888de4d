// The save upload: one request per save, the duplicate check, the failure rules and the bytes the
// server stores.
#include <gtest/gtest.h>

#include "tests/server/ServerClientFixture.h"

namespace servertest {
namespace {

using devserver::Fault;

// Checks how the client uploads save data, by comparing what the callback got, how many requests
// the server logged and which bytes it stored. Save sends the list that Items builds and steps
// frames until the result is in, while Sent counts only what reached the server. The tests turn on
// one piece of client state, the body of the last save: an identical body is answered DUPLICATED,
// and a failure clears it so that a retry goes out.
class SaveUploadTest : public ServerClientTest {
 protected:
  // The base SetUp comes first, as it creates the server and the client that SignIn uses.
  void SetUp() override {
    ServerClientTest::SetUp();
    login_ = SignIn("guest-saver");
  }

  // Covers three shapes a category can have: an object, a list and no value. Building them needs a
  // live client_.
  SaveItemList Items(const std::string& nickName, int64_t coin) const {
    return {client_->GetObjectRequestData<TestRecord>("user", TestRecord{nickName, coin}),
            client_->GetListRequestData<TestRecord>("equipment", {{"sword", 1}, {"shield", 2}}),
            client_->GetObjectRequestData<TestRecord>("passEvent", std::nullopt)};
  }

  // Saves and steps frames until the result arrives.
  std::pair<NetworkState, int32_t> Save(SaveItemList items) {
    Got<int32_t> got;
    client_->SaveDataAll(std::move(items), got.Callback());
    EXPECT_TRUE(PumpUntil([&] { return got.Arrived(); }));
    // NONE and -1 stand for a result that did not come, a pair that no test here expects.
    return {got.state.value_or(NetworkState::NONE), got.value.value_or(-1)};
  }

  size_t Sent() const { return Requests("users/data/save").size(); }

  AuthLoginInfo login_;
};

TEST_F(SaveUploadTest, ServerStoresTheClientsBytesPerCategory) {
  EXPECT_EQ(client_->LastSaveRequestJson(), "");
  // The coin value does not fit in 32 bits, so a narrowing on the way would change the bytes
  // compared below.
  EXPECT_EQ(Save(Items("Ann", 12345678901)), std::make_pair(NetworkState::NORMAL, 200));
  const std::string uid = std::to_string(login_.uid);
  // Common leaves the object open, so the expected text goes on with a comma and closes it with
  // the last brace. As plain text is compared, field order and spacing count too.
  EXPECT_EQ(Requests("users/data/save").back().body,
            Common(login_.uid) + ",\"data_list\":[" +
                "{\"uid\":" + uid + ",\"category\":\"user\",\"data\":{\"nickName\":\"Ann\",\"coin\":12345678901}}," +
                "{\"uid\":" + uid + ",\"category\":\"equipment\",\"data\":[{\"nickName\":\"sword\",\"coin\":1}," +
                "{\"nickName\":\"shield\",\"coin\":2}]}," +
                "{\"uid\":" + uid + ",\"category\":\"passEvent\",\"data\":null}]}");
  EXPECT_EQ(client_->LastSaveRequestJson(), Requests("users/data/save").back().body);
  EXPECT_EQ(server_->StoredCategory(login_.uid, "user"), "{\"nickName\":\"Ann\",\"coin\":12345678901}");
  EXPECT_EQ(server_->StoredCategory(login_.uid, "equipment"),
            "[{\"nickName\":\"sword\",\"coin\":1},{\"nickName\":\"shield\",\"coin\":2}]");
  EXPECT_EQ(server_->StoredCategory(login_.uid, "passEvent"), "null");
}

TEST_F(SaveUploadTest, AnIdenticalBodyIsNotSentButACaseOnlyChangeIs) {
  ASSERT_EQ(Save(Items("ann", 1)).first, NetworkState::NORMAL);

  // Same content: answered inside the call, nothing sent.
  Got<int32_t> duplicate;
  client_->SaveDataAll(Items("ann", 1), duplicate.Callback());
  EXPECT_EQ(duplicate.state, NetworkState::DUPLICATED);
  EXPECT_EQ(duplicate.value, 0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent(), 1u);

  // Only the letter case differs: a real change of the player's data, so it is sent and stored.
  EXPECT_EQ(Save(Items("Ann", 1)), std::make_pair(NetworkState::NORMAL, 200));
  EXPECT_EQ(Sent(), 2u);
  EXPECT_EQ(server_->StoredCategory(login_.uid, "user"), "{\"nickName\":\"Ann\",\"coin\":1}");

  // Two uploads of one body started in one frame: one request, the other DUPLICATED.
  Got<int32_t> first, second;
  client_->SaveDataAll(Items("Bea", 2), first.Callback());
  client_->SaveDataAll(Items("Bea", 2), second.Callback());
  // Checked before any frame is stepped: the body counts as the last one from the moment the first
  // upload starts, not from its reply.
  EXPECT_EQ(second.state, NetworkState::DUPLICATED);
  ASSERT_TRUE(PumpUntil([&] { return first.Arrived(); }));
  EXPECT_EQ(first.state, NetworkState::NORMAL);
  // One request each for ann, Ann and Bea.
  EXPECT_EQ(Sent(), 3u);
}

TEST_F(SaveUploadTest, AFailureForgetsTheBodySoTheRetryIsSent) {
  struct Case {
    const char* name;
    Fault fault;
    int times;
    int32_t result;
  };
  const Case cases[] = {
      {"HTTP 503", Fault::Status(503), 1, 503},
      {"dropped", Fault::Drop(), 1, 0},
      {"time-out", Fault::Delay(4000), 1, 0},
      {"no envelope", Fault::RawBody("Service Unavailable"), 1, 0},
  };
  // Raised in each round, 101 to 104, because the retry of the round before succeeded and its body
  // would otherwise be answered DUPLICATED.
  int64_t coin = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ++coin;
    server_->InjectFault("users/data/save", c.fault, c.times);
    EXPECT_EQ(Save(Items("Cid", coin)), std::make_pair(NetworkState::ERROR, c.result));
    EXPECT_EQ(client_->LastSaveRequestJson(), "");
    server_->ClearFaults();
    // Counted after the failed try, since the server may have logged that one too.
    size_t before = Sent();
    EXPECT_EQ(Save(Items("Cid", coin)), std::make_pair(NetworkState::NORMAL, 200));
    EXPECT_EQ(Sent(), before + 1);
    EXPECT_EQ(server_->StoredCategory(login_.uid, "user"), "{\"nickName\":\"Cid\",\"coin\":" + std::to_string(coin) + "}");
  }
}

TEST_F(SaveUploadTest, AServerErrorCodeInASuccessfulReplyForgetsTheBodySoTheRetryIsSent) {
  // The server refused the save inside an HTTP 200 and stored nothing.
  server_->InjectFault("users/data/save", Fault::RawBody("{\"code\":500,\"msg\":\"internal error\",\"data\":null}"));
  // NORMAL only says that a readable reply came; whether the save was kept is told by the code, so
  // callers must check both.
  EXPECT_EQ(Save(Items("Fay", 7)), std::make_pair(NetworkState::NORMAL, 500));
  EXPECT_EQ(client_->LastSaveRequestJson(), "");
  EXPECT_FALSE(server_->StoredCategory(login_.uid, "user").has_value());
  // The caller's retry of the unchanged state is sent and stored.
  EXPECT_EQ(Save(Items("Fay", 7)), std::make_pair(NetworkState::NORMAL, 200));
  EXPECT_EQ(Sent(), 2u);
  EXPECT_EQ(server_->StoredCategory(login_.uid, "user"), "{\"nickName\":\"Fay\",\"coin\":7}");
}

TEST_F(SaveUploadTest, ServerCodesArePassedOnAsNormal) {
  // The account signed in again elsewhere: this session's save is refused with 70000.
  Got<std::optional<AuthLoginInfo>> elsewhere;
  NetworkManager* other = MakeClient("OtherDevice");  // unregistered second client: a second device
  // The fixture gives only its own client an address, so the second one has to be pointed at the
  // same server.
  other->SetServerAddress(client_->ServerAddress());
  other->AuthLogin("guest-saver", "guest", elsewhere.Callback());
  ASSERT_TRUE(PumpUntil([&] { return elsewhere.Arrived(); }));
  EXPECT_EQ(Save(Items("Dee", 1)), std::make_pair(NetworkState::NORMAL, 70000));
  EXPECT_FALSE(server_->StoredCategory(login_.uid, "user").has_value());

  server_->InjectFault("users/data/save", Fault::Code(5001));
  EXPECT_EQ(Save(Items("Dee", 2)), std::make_pair(NetworkState::NORMAL, 5001));
}

TEST_F(SaveUploadTest, TheDataManagersUploadReachesTheRegisteredClient) {
  EXPECT_EQ(NetworkManager::CurrentUid(), login_.uid);
  Got<int32_t> got;
  NetworkManager::UploadSave(Items("Eve", 5), got.Callback());
  ASSERT_TRUE(PumpUntil([&] { return got.Arrived(); }));
  EXPECT_EQ(got.state, NetworkState::NORMAL);

  // Built before the client goes, since Items calls it. With no client registered, UploadSave
  // answers ERROR and 0 inside the call, without a frame stepped.
  SaveItemList items = Items("Eve", 6);
  DestroyClient();
  Got<int32_t> none;
  NetworkManager::UploadSave(std::move(items), none.Callback());
  EXPECT_EQ(none.state, NetworkState::ERROR);
  EXPECT_EQ(none.value, 0);
  EXPECT_EQ(NetworkManager::CurrentUid(), 0);
}

}  // namespace
}  // namespace servertest
