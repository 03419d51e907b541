# What `cmake --install` puts under the prefix: the two binaries, the
# resources once, and what a Linux desktop needs to list the game in its menu.
# The binaries find the resources at <bindir>/../share/tessavo/Resources, so
# that relation is fixed whatever the prefix.
include(GNUInstallDirs)

set(TESSAVO_APP_ID org.tessavo.Tessavo)
set(TESSAVO_PACKAGING_DIR ${CMAKE_CURRENT_SOURCE_DIR}/packaging/linux)

install(TARGETS tessavo tessavo-sim RUNTIME DESTINATION bin)
install(DIRECTORY ${TESSAVO_RESOURCES}/ DESTINATION share/tessavo/Resources)
install(FILES ${TESSAVO_PACKAGING_DIR}/${TESSAVO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TESSAVO_PACKAGING_DIR}/${TESSAVO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${TESSAVO_PACKAGING_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Man pages come from each binary's --help and --version, so they never
# disagree with it. Written with HOME=~ and no XDG_DATA_HOME so the page shows
# the store's path as a reader's own, not the builder's.
find_program(HELP2MAN_EXECUTABLE help2man)
if(HELP2MAN_EXECUTABLE)
  set(man_pages)
  foreach(binary IN ITEMS tessavo tessavo-sim)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${binary}.6)
    add_custom_command(
      OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=~
              ${HELP2MAN_EXECUTABLE} --no-info --section=6 --output=${page} $<TARGET_FILE:${binary}>
      DEPENDS ${binary}
      COMMENT "Writing the man page of ${binary}"
      VERBATIM)
    list(APPEND man_pages ${page})
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found: no man pages (tessavo --help says the same)")
endif()
