# `cpack -G DEB` from a build folder: a .deb of what the install rules put
# under /usr. Its Depends come from dpkg-shlibdeps, so they name the runtime
# libraries the binaries really link (SDL2, SDL2_ttf, SQLite, …), never a
# -dev package.
set(CPACK_PACKAGE_NAME tessavo)
set(CPACK_PACKAGE_VENDOR "The Tessavo developers")
set(CPACK_PACKAGE_CONTACT "The Tessavo developers <dev@tessavo.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch-screen piano rhythm game")
set(CPACK_PACKAGE_DESCRIPTION
    "Round note buttons pop up while a scanner line sweeps the field; tap, swipe or trace them as it arrives and every hit sounds its own piano pitches. 25 songs, grades, records, levels and unlocks. Includes tessavo-sim, the headless driver for chart authors.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens GL (GLX) or EGL and the driver at run time, and the game opens
# SDL_mixer when it starts its audio and SDL_image when it first decodes a
# picture, so no linked library says they are needed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libsdl2-mixer-2.0-0, libsdl2-image-2.0-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tessavo.org/")

include(CPack)
