# Installation and the Debian package.
#
#   cmake --install build --prefix PREFIX   lays out
#     bin/skyhopper, bin/qzrcheck
#     share/skyhopper/data, share/skyhopper/characters   (the generated data set;
#         the program finds it as ../share/skyhopper from its own folder)
#     share/applications/invalid.skyhopper.SkyHopper.desktop
#     share/metainfo/invalid.skyhopper.SkyHopper.metainfo.xml
#     share/icons/hicolor/NxN/apps/skyhopper.png   (drawn by the data generator)
#     share/mime/packages/skyhopper-replay.xml
#     share/doc/skyhopper/README.md
#     lib/skyhopper/libSDL3.so.0   (only when SDL3 is not a system package)
#   cpack -G DEB (in the build folder) makes skyhopper_<version>_<arch>.deb.
include(GNUInstallDirs)

set(SKYHOP_APP_ID invalid.skyhopper.SkyHopper)
set(SKYHOP_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/skyhopper)

install(DIRECTORY ${PROJECT_BINARY_DIR}/data ${PROJECT_BINARY_DIR}/characters DESTINATION ${SKYHOP_DATA_SUBDIR})
install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${SKYHOP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${SKYHOP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/dist/skyhopper-replay.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/skyhopper)

# SDL 3.2 is no Debian 12 package: the setup script builds it from source.
# Such an SDL goes into the package, in the game's own library folder, which
# the program's run path names relative to itself; an SDL of the system
# (under /usr/lib) is a dependency instead.
get_target_property(skyhop_sdl_config SDL3::SDL3 IMPORTED_CONFIGURATIONS)
list(GET skyhop_sdl_config 0 skyhop_sdl_config)
get_target_property(skyhop_sdl_file SDL3::SDL3 IMPORTED_LOCATION_${skyhop_sdl_config})
get_target_property(skyhop_sdl_soname SDL3::SDL3 IMPORTED_SONAME_${skyhop_sdl_config})
set(skyhop_bundle_default OFF)
if(skyhop_sdl_file AND NOT skyhop_sdl_file MATCHES "^/usr/lib/")
  set(skyhop_bundle_default ON)
endif()
option(SKYHOP_BUNDLE_SDL "Install the SDL3 library with the game (for an SDL3 built from source)" ${skyhop_bundle_default})
set(SKYHOP_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/skyhopper)
if(SKYHOP_BUNDLE_SDL)
  file(REAL_PATH ${skyhop_sdl_file} skyhop_sdl_real)
  if(NOT skyhop_sdl_soname)
    get_filename_component(skyhop_sdl_soname ${skyhop_sdl_file} NAME)
  endif()
  install(FILES ${skyhop_sdl_real} DESTINATION ${SKYHOP_PRIVATE_LIBDIR} RENAME ${skyhop_sdl_soname})
  file(RELATIVE_PATH skyhop_rel_lib ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${SKYHOP_PRIVATE_LIBDIR})
  set_target_properties(skyhopper PROPERTIES INSTALL_RPATH "$ORIGIN/${skyhop_rel_lib}")
endif()

# The Debian package.
set(CPACK_PACKAGE_NAME skyhopper)
set(CPACK_PACKAGE_VENDOR "Sky Hopper")
set(CPACK_PACKAGE_CONTACT "Sky Hopper maintainers <maintainers@skyhopper.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: climb an endless tower, jumping from floor to floor")
# (No semicolons in these texts: CMake would take them for list separators.)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Rodney climbs an endless tower, running along floors and jumping from floor to\n"
    "floor. The faster he runs, the higher he jumps. Every game is recorded as a replay\n"
    "that plays back bit for bit on every machine, and qzrcheck verifies replays without\n"
    "a display.")
if(SKYHOP_BUNDLE_SDL)
  list(APPEND CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "\n.\nThis package includes SDL ${SDL3_VERSION} (zlib licence), built from source, in\n"
       "/usr/${SKYHOP_PRIVATE_LIBDIR}, because Debian 12 has no SDL 3 package. SDL loads the\n"
       "display and audio libraries it finds (X11, Wayland, ALSA, PulseAudio, PipeWire)\n"
       "at run time.")
endif()
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SKYHOP_WEBSITE}")
# Library dependencies from the programs themselves (dpkg-shlibdeps); the
# bundled SDL is found in the package's own library folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps runs in the package's staging folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS usr/${SKYHOP_PRIVATE_LIBDIR})
# What SDL opens at run time for a window and sound on a desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libx11-6, libxext6, libxcursor1, libxi6, libxrandr2, libxfixes3, libxss1, libxkbcommon0, libwayland-client0, libwayland-cursor0, libwayland-egl1, libdecor-0-0, libegl1, libgl1, libasound2, libpulse0")
set(CPACK_GENERATOR DEB)
include(CPack)
