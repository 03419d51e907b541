#include "platform/desktop/ComposeTable.h"

#include <cstdlib>

namespace desktop {

void leaveComposeTableUnread() {
#ifdef __linux__
    setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
}

} // namespace desktop
