#pragma once

#include "engine/base/Types.h"

namespace engine {

// The default projection: a 60° vertical field of view with the eye on the
// axis through the design area's centre, at the distance where the plane
// z = 0 exactly fills the view. Flat nodes land where an orthographic view
// would put them; a node turned about the vertical axis shows perspective.
Mat4 makeDefaultProjection(const Size& designSize);

// How far the eye is from the design plane for that projection.
float defaultEyeDistance(const Size& designSize);

} // namespace engine
