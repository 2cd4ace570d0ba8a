#include "app/CommandLine.h"
#include "app/NativeOutsideWorld.h"

int main(int argc, char** argv) {
  return app::run(argc, argv, {{}, app::nativeOutsideWorld()});
}
