// The spec file from the content server, loaded as the title loads it (tables and indexes).
#include <cstddef>
#include <cstdint>

#include "data/SpecDataManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  SpecDataManager spec;
  spec.Load(fuzz::Text(data, size));
  return 0;
}
