#pragma once

#include <string>

namespace desktop {

// Whether the GL the window gets is Mesa's, as far as the GL loader's own
// settings tell before anything is loaded: not when it is told to use
// another vendor (`glxVendor`, __GLX_VENDOR_LIBRARY_NAME), nor when another
// vendor has installed itself beside Mesa (a file in one of the folders of
// `eglVendorFolders`, colon-separated, whose library is not Mesa's). Another
// driver would never load Mesa's files, so reading them ahead would only
// cost memory.
bool glVendorIsMesa(const std::string& glxVendor, const std::string& eglVendorFolders);

// The GL loader's folders of vendor files where __EGL_VENDOR_LIBRARY_DIRS
// does not name others.
inline constexpr const char* kDefaultEglVendorFolders = "/etc/glvnd/egl_vendor.d:/usr/share/glvnd/egl_vendor.d";

} // namespace desktop
