// libFuzzer program: see fuzz/entries/FuzzEntries.h.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::importReading(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
