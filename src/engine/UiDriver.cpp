/*
 * Keeps one process-wide, unowned driver pointer; a dying driver clears it only if still
 * registered.
 */
#include "engine/UiDriver.h"

namespace engine {
namespace {

UiDriver*& Slot() {
  static UiDriver* driver = nullptr;
  return driver;
}

}  // namespace

UiDriver::~UiDriver() {
  if (Slot() == this) Slot() = nullptr;
}

UiDriver* UiDriver::Current() { return Slot(); }

void UiDriver::SetCurrent(UiDriver* driver) { Slot() = driver; }

}  // namespace engine
