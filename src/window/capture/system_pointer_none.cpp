// SPDX-License-Identifier: GPL-3.0-or-later
// Built where the X11 libraries are missing: the system pointer's image is
// never known and the capture draws the program's own arrow.

#include "capture.h"

namespace zelvo {

PointerImage system_pointer() { return {}; }

}  // namespace zelvo
