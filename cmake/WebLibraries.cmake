# The browser build's libraries: static emscripten builds from the library
# cache (tools/web/build_libs.sh prints its folder), under the names the
# desktop build gets from pkg-config and CMake's own modules, so the engine
# and the game link the same way on both. emcc turns a bare -lSDL2 into a
# request for its own (downloading) port, so each library is named by path.
if(NOT TESSAVO_WEB_LIBS OR NOT EXISTS ${TESSAVO_WEB_LIBS}/.complete)
  message(FATAL_ERROR "TESSAVO_WEB_LIBS must name a finished library cache; run bash build.sh web")
endif()
set(WEB_LIB ${TESSAVO_WEB_LIBS}/lib)
set(WEB_INCLUDE ${TESSAVO_WEB_LIBS}/include)

# Header-only libraries come from the host's Debian packages; only their own
# folders are exposed, never the host's /usr/include.
set(HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${HOST_HEADERS})
foreach(dir nlohmann glm)
  if(NOT EXISTS ${HOST_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${HOST_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()

function(tessavo_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
endfunction()

tessavo_web_library(PkgConfig::SDL2 INCLUDES ${WEB_INCLUDE}/SDL2 ${WEB_INCLUDE} LIBS ${WEB_LIB}/libSDL2.a)
tessavo_web_library(PkgConfig::SDL2_MIXER INCLUDES ${WEB_INCLUDE}/SDL2 LIBS ${WEB_LIB}/libSDL2_mixer.a)
tessavo_web_library(PkgConfig::SDL2_TTF INCLUDES ${WEB_INCLUDE}/SDL2
  LIBS ${WEB_LIB}/libSDL2_ttf.a ${WEB_LIB}/libfreetype.a)
tessavo_web_library(PkgConfig::SDL2_IMAGE INCLUDES ${WEB_INCLUDE}/SDL2
  LIBS ${WEB_LIB}/libSDL2_image.a ${WEB_LIB}/libpng16.a ${WEB_LIB}/libz.a)
tessavo_web_library(PkgConfig::TINYXML2 INCLUDES ${WEB_INCLUDE} LIBS ${WEB_LIB}/libtinyxml2.a)
tessavo_web_library(SQLite::SQLite3 INCLUDES ${WEB_INCLUDE} LIBS ${WEB_LIB}/libsqlite3.a)
tessavo_web_library(nlohmann_json::nlohmann_json INCLUDES ${HOST_HEADERS})
tessavo_web_library(glm::glm INCLUDES ${HOST_HEADERS})
# WebGL comes with the browser; there are no threads (the loaders run inline).
tessavo_web_library(OpenGL::OpenGL)
tessavo_web_library(Threads::Threads)
set(TESSAVO_LOADER_THREADS OFF CACHE BOOL "" FORCE)
