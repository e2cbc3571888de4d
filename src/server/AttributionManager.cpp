#include "server/AttributionManager.h"

#include "platform/AttributionService.h"
#include "platform/DeviceInfo.h"

void AttributionManager::ReportSession() { Send(EVENT_SESSION_TOKEN_KEY); }

void AttributionManager::ReportLogin() { Send(EVENT_LOGIN_TOKEN_KEY); }

void AttributionManager::ReportShopVisit() { Send(EVENT_SHOP_VISIT_TOKEN_KEY); }

void AttributionManager::Send(const char* token) {
  if (!Instance() || platform::DeviceInfo::Runtime() == platform::RuntimeKind::Editor) return;
  platform::AttributionEvent event;
  event.token = token;
  platform::AttributionService::Current().TrackEvent(event);
}
