/*
 * Keeps the single state object, built at the first call, and can set it back to its defaults.
 */
#include "services/ManagerState.h"

#include "services/Manager.h"

#include <utility>

ManagerState& managerState() {
    static ManagerState state;
    return state;
}

void Manager::resetProcessState() {
    ManagerState& state = managerState();
    // Taken out first, because the assignment below would drop it.
    Manager::SceneFactory factory = std::move(state.sceneFactory);
    state = ManagerState();
    state.sceneFactory = std::move(factory);
}
