/*
 * Prints one version line on Awake and flushes it, so piped output shows it immediately.
 */
#include "app/PlaceholderTitle.h"

#include <cstdio>

#include "platform/DeviceInfo.h"

void PlaceholderTitle::Awake() {
  std::printf("Tavrinhold Idle %s: placeholder title (the title scene is not built yet)\n",
              platform::DeviceInfo::AppVersion().c_str());
  std::fflush(stdout);
}
