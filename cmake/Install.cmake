# The desktop player as something a family installs. `cmake --install build [--prefix P] [--strip]`
# puts the program in bin/, the generated pictures, sounds and font in share/airport-trip/, the
# desktop entry in share/applications/ and the icon in the hicolor theme's sizes; `cpack -G DEB`
# (run in the build folder, after a build) makes a Debian package of the same tree under /usr.
if(NOT TARGET airport-trip)
  return()
endif()
include(GNUInstallDirs)

# The player finds its assets relative to its own folder, wherever it was copied or installed:
# first the installed tree, then the one the build generates beside bin/.
set(AIRPORT_INSTALL_ASSET_DIR ${CMAKE_INSTALL_DATADIR}/airport-trip)
file(RELATIVE_PATH airport_installed_assets ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_PREFIX}/${AIRPORT_INSTALL_ASSET_DIR})
file(RELATIVE_PATH airport_built_assets ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${AIRPORT_ASSET_DIR})
target_compile_definitions(airport-trip PRIVATE AIRPORT_INSTALLED_ASSETS="${airport_installed_assets}"
  AIRPORT_BUILT_ASSETS="${airport_built_assets}")

if(NOT TARGET airport-assets OR NOT TARGET airport-icons)
  message(STATUS "No install rules: the build makes no assets or icons (AIRPORT_BUILD_TOOLS is off)")
  return()
endif()
install(TARGETS airport-trip RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${AIRPORT_ASSET_DIR}/ DESTINATION ${AIRPORT_INSTALL_ASSET_DIR} PATTERN .assetgen-stamp EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/hosts/desktop/airport-trip.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${AIRPORT_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(AIRPORT_PACKAGE_CONTACT "Airport Trip developers <airport-trip@localhost>" CACHE STRING
  "The Debian package's maintainer (name <address>); a release names a real one")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME airport-trip)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${AIRPORT_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch game for small children: a trip through an airport")
set(CPACK_PACKAGE_DESCRIPTION "A child travels through an airport as a chain of short activities: the ticket
counter, check-in, security, baggage, boarding, the flight, arrival and the
baggage claim, with side games (cleaning, a toy telephone, lost and found, a
flying game), a map of the airport and a parents' corner. Made for fingers on a
touch screen; on a computer the mouse is the finger.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps; SDL opens the OpenGL (GLX or EGL)
# libraries and their drivers itself at run time, so those are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri")
include(CPack)
