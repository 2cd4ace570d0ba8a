#pragma once

namespace engine {

// The C library's heap, kept small. Every thread that allocates gets an arena of its own
// by default, each keeping megabytes it freed; the game's threads (sound, network, the
// rasterisers) allocate little, so one shared arena serves them all. Call before any
// thread starts.
void shareOneHeapArena();
// Hands the pages freed so far back to the system: starting (reading the package,
// decoding the pictures) frees many that the heap would otherwise keep.
void returnFreedHeap();

}  // namespace engine
