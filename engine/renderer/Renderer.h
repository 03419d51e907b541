#pragma once

#include "engine/base/Types.h"

namespace engine {

// What nodes draw through. The director visits the running scene into the
// renderer it was given; headless runs have none and draw nothing.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const Size& designSize) = 0;
    virtual void endFrame() = 0;
};

} // namespace engine
