#pragma once

namespace combat {

// The divisor that turns an attribute sum into combat power. It belongs to the
// player; every equipment comparison reads it through here.
int fun_获取战力除数();

}  // namespace combat
