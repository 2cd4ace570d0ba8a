#pragma once

#include "platform/draw/TextKey.h"
#include "platform/ui/Geometry.h"

namespace draw {

// The sizes of the strings a painter draws: a frame places its texts by them.
class TextSizes {
 public:
  virtual ~TextSizes() = default;

  // The pixels `key` covers when drawn, its stroke included.
  virtual ui::SizeI textSize(const TextKey& key) = 0;
};

}  // namespace draw
