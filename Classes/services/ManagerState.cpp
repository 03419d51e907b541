#include "services/ManagerState.h"

#include "services/Manager.h"

ManagerState& managerState() {
    static ManagerState state;
    return state;
}

void Manager::resetProcessState() { managerState() = ManagerState(); }
