# Installing the game on a Linux desktop, and its Debian package.
#
#   <prefix>/bin/reefa
#   <prefix>/share/reefa/            res/, fonts/ and orbit/: the program looks in ../share/reefa/
#   <prefix>/share/applications/     the menu entry
#   <prefix>/share/icons/hicolor/    the icon, drawn by tools/art/gen_icon.py
#   <prefix>/share/doc/reefa/        copyright, changelog and the typefaces' licences
#
# `cmake --install build/release --prefix DIR` installs; `cpack --config build/release/CPackConfig.cmake`
# makes the .deb (scripts/package does both steps from a fresh clone).

set(REEFA_MAINTAINER "Reefa maintainers <maintainers@users.noreply.c-seed-eef367b3.example>")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS reefa RUNTIME DESTINATION bin)
install(DIRECTORY res orbit DESTINATION share/reefa)
install(DIRECTORY fonts DESTINATION share/reefa PATTERN LICENSES EXCLUDE)
install(DIRECTORY fonts/LICENSES/ DESTINATION share/doc/reefa/fonts)
install(FILES packaging/reefa.desktop DESTINATION share/applications)
install(FILES packaging/icons/reefa-256.png DESTINATION share/icons/hicolor/256x256/apps RENAME reefa.png)
install(FILES packaging/icons/reefa-512.png DESTINATION share/icons/hicolor/512x512/apps RENAME reefa.png)
install(FILES packaging/icons/reefa.svg DESTINATION share/icons/hicolor/scalable/apps)

# Debian wants the changelog compressed without a time stamp, and its newest entry is the version
# being packaged: a version bump without an entry stops the configuration here.
set(changelog ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} newest LIMIT_COUNT 1)
string(FIND "${newest}" "reefa (${PROJECT_VERSION}) " at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "packaging/changelog starts with \"${newest}\"; add an entry for version ${PROJECT_VERSION}")
endif()
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/packaging)
execute_process(COMMAND gzip -9 --no-name --stdout ${changelog}
                OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz DESTINATION share/doc/reefa)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME reefa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "online fish-shooting game for up to four players")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_SOURCE_DIR}/packaging/description.txt)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${REEFA_MAINTAINER})
# Not "games": Debian keeps that section for programs in /usr/games, and this one lives in bin/
# like any other program; the menu entry files it under games.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The shared libraries' packages come from what the program links (dpkg-shlibdeps). Added to them:
# what it opens at run time, which no link shows: SDL's EGL for the window's GL context, and
# DejaVu Sans for labels that name a system font and for web pages. The system browser opens
# links; DejaVu's oblique faces draw the italics of web pages, which stay upright without them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-dejavu-extra")
include(CPack)
