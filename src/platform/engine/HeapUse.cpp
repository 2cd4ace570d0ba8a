#include "platform/engine/HeapUse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void shareOneHeapArena() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
}

void returnFreedHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine
