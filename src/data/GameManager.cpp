/*
 * Accepts a support-mail request and sends nothing; the user id is discarded.
 */
#include "data/GameManager.h"

void GameManager::SendCSMail(int32_t uid) { (void)uid; }
