# Most of a clean build of the engine and the game is spent parsing the same
# standard and glm headers again for every file; with TESSAVO_PCH each library
# parses them once. The test command turns it on; the play and browser builds
# stay without, so they still find a file that forgets an include.
option(TESSAVO_PCH "Precompile the common headers of the engine and game libraries" OFF)
set(TESSAVO_COMMON_HEADERS <string> <string_view> <vector> <array> <map> <unordered_map>
  <algorithm> <functional> <optional> <memory> <utility> <limits> <cstdint> <cmath>
  <glm/mat4x4.hpp> <glm/vec2.hpp> <glm/vec3.hpp>)

function(tessavo_precompile_common_headers target)
  if(NOT TESSAVO_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${TESSAVO_COMMON_HEADERS})
  # GCC 12 reports string concatenations inlined from precompiled standard
  # headers as out of bounds (a known false positive), as in the tests.
  target_compile_options(${target} PRIVATE
    $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds> $<$<CXX_COMPILER_ID:GNU>:-Wno-stringop-overflow>)
endfunction()
