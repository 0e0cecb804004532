// The number by which the program names a runtime object.
#pragma once

#include <cstdint>

// 0 … capacity-1 is a slot the caller chose; AnyNumber passed to a creating operation asks for
// a new handle; any other value is such a handle.
using ObjectNumber = std::intptr_t;

inline constexpr ObjectNumber AnyNumber = -1;
