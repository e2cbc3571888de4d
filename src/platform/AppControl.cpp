/*
 * Holds the game's requests to its host in three independent atomics, so they can be set and read
 * from different threads. Values are stored unchecked, and a quit request stays up until
 * ResetQuitRequest clears it.
 */
#include "platform/AppControl.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<bool> quitRequested{false};
std::atomic<int> sleepTimeout{AppControl::kSleepSystem};
std::atomic<int> targetFrameRate{AppControl::kFrameRateDefault};

}  // namespace

void AppControl::RequestQuit() { quitRequested.store(true); }
bool AppControl::QuitRequested() { return quitRequested.load(); }
void AppControl::ResetQuitRequest() { quitRequested.store(false); }

void AppControl::SetSleepTimeout(int value) { sleepTimeout.store(value); }
int AppControl::SleepTimeout() { return sleepTimeout.load(); }

void AppControl::SetTargetFrameRate(int framesPerSecond) { targetFrameRate.store(framesPerSecond); }
int AppControl::TargetFrameRate() { return targetFrameRate.load(); }

}  // namespace platform
