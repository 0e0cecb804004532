// How the display service hands out the 3D service: IDirectDraw7::QueryInterface calls this
// for IID_IDirect3D7.
#pragma once

#include "platform/kernel/Types.h"

namespace platform {

// Makes a Direct3D object into *object (an IDirect3D7*); D3D_OK, or an error with *object null.
HRESULT CreateDirect3D(void** object);

}  // namespace platform
