#include "screen/hud/NotiUI.h"

void NotiUI::Show(const GuideMissionData& data) { (void)data; }
void NotiUI::Show(const QuestData& data) { (void)data; }
void NotiUI::Show(const AchievementData& data) { (void)data; }
