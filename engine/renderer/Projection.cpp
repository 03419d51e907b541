/*
 * Places the eye by the design height and combines a perspective with a view from there. Both
 * functions use the same field of view, which keeps distance and projection matched.
 */
#include "engine/renderer/Projection.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {
namespace {

constexpr float kFieldOfViewDegrees = 60.0f;

} // namespace

float defaultEyeDistance(const Size& designSize) {
    // Half the height over the tangent of half the angle: 720 gives 360 / 0.577, about 623.5.
    return designSize.height / 2.0f / std::tan(glm::radians(kFieldOfViewDegrees / 2.0f));
}

Mat4 makeDefaultProjection(const Size& designSize) {
    // A size of zero or less becomes 1, so neither the aspect ratio nor the eye distance
    // degenerates.
    float width = designSize.width > 0 ? designSize.width : 1.0f;
    float height = designSize.height > 0 ? designSize.height : 1.0f;
    float eye = defaultEyeDistance({width, height});
    Mat4 perspective = glm::perspective(glm::radians(kFieldOfViewDegrees), width / height, 1.0f, eye * 4.0f);
    Vec3 centre(width / 2.0f, height / 2.0f, 0.0f);
    Mat4 view = glm::lookAt(centre + Vec3(0.0f, 0.0f, eye), centre, Vec3(0.0f, 1.0f, 0.0f));
    return perspective * view;
}

} // namespace engine
