// Outside src/platform/, SDL is out of reach: this file must not compile.
#include <SDL2/SDL.h>
