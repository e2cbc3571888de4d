/*
 * Keeps a clock that is the device's UTC time plus gapSecond. A check runs from StartTimeCheck
 * through a delayed call to GetNetworkTime, after which Update polls the query and Finish applies
 * the outcome. The difference is static and outlives the manager, while readiness belongs to the
 * instance.
 */
#include "data/TimeManager.h"

#include "base/Log.h"
#include "data/Util.h"
#include "engine/Engine.h"

bool TimeManager::Ready() {
  const TimeManager* manager = Instance();
  return manager && manager->isTimeReady;
}

base::DateTime TimeManager::UtcNow() {
  return base::DateTime::UtcNow().AddTicks(gapSecond * base::TimeSpan::TicksPerSecond);
}

base::DateTime TimeManager::Tommorrow() { return UtcNow().Date().AddDays(1); }

double TimeManager::NowSeconds() { return UtcNow().TotalSeconds(); }

int64_t TimeManager::NowDays() { return UtcNow().TotalDays(); }

void TimeManager::SetServerTime(base::DateTime serverTime) {
  const base::TimeSpan gap = serverTime - base::DateTime::UtcNow();
  // A server 2.7 s ahead gives 2 and one 2.7 s behind gives -2, so the clock stays within a second
  // of the server.
  gapSecond = gap.Ticks() / base::TimeSpan::TicksPerSecond;
}

void TimeManager::Awake() { SceneSingleton::Awake(); }

void TimeManager::OnDestroy() {
  query.Cancel();
  SceneSingleton::OnDestroy();
}

double TimeManager::RealNow() const {
  const engine::Engine* engine = GetEngine();
  return engine ? engine->GetClock().RealtimeSinceStartup() : 0.0;
}

void TimeManager::StartTimeCheck() {
  // Drops both an earlier scheduled call and an open query, so repeated calls leave a single check
  // pending.
  Util::ClearRun(runTime);
  query.Cancel();
  runTime = Invoke(0.1, [this] {
    // The call has fired, so its handle is emptied before the query starts.
    runTime = {};
    GetNetworkTime();
  }, engine::TimeMode::Real);
}

void TimeManager::GetNetworkTime() {
  isTimeReady = false;
  query.Begin(timeServerHost, timeServerPort, receiveTimeout, RealNow());
  Finish(query.GetState());  // a query can fail at once (no socket, no route)
}

void TimeManager::Update() {
  if (query.IsBusy()) Finish(query.Poll(RealNow()));
}

void TimeManager::Finish(SntpClient::State state) {
  // A query still under way matches neither branch and changes nothing.
  if (state == SntpClient::State::Succeeded) {
    SetServerTime(query.Result());
    isTimeReady = true;
    activeCheckTime = 0.0f;
    tryCount = 0;
  } else if (state == SntpClient::State::Failed) {
    base::Log::Warning("TimeManager: network time check failed: " + query.Error());
    isTimeReady = false;
  }
}
