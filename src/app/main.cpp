#include "app/CommandLine.h"
#include "app/NativeOutsideWorld.h"
#include "platform/engine/HeapUse.h"

int main(int argc, char** argv) {
  engine::shareOneHeapArena();
  return app::run(argc, argv, {{}, app::nativeOutsideWorld()});
}
