# Installing the game like any desktop game, and its Debian package (scripts/package).
#   PREFIX/bin/quorvel                      finds its content at ../share/quorvel
#   PREFIX/share/quorvel/                   the content folder
#   PREFIX/share/applications/quorvel.desktop
#   PREFIX/share/icons/hicolor/NxN/apps/quorvel.png   rendered from the logo at build time
#   PREFIX/share/doc/quorvel/               README.md, copyright, changelog.gz
include(GNUInstallDirs)

# `cmake --install` and cpack install what is built and build nothing themselves: a package
# made from the tested release build needs only the game and its icons, not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(QUORVEL_PACKAGE_MAINTAINER "Quorvel developers <quorvel@example.org>"
    CACHE STRING "Name <address> in the Debian package and its changelog")

# Everything installed is world-readable and owned by nobody in particular, whatever the umask
# of the checkout was (the packaging rules want 0644 files and 0755 folders).
set(QUORVEL_DATA_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(QUORVEL_DIR_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${QUORVEL_DIR_PERMISSIONS})

# The desktop icons, drawn from the logo by the game's own rasteriser.
add_executable(RenderIcon ${PROJECT_SOURCE_DIR}/tools/icon/RenderIcon.cpp ${PROJECT_SOURCE_DIR}/src/app/LogoIcon.cpp)
target_include_directories(RenderIcon PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(RenderIcon PRIVATE ${QUORVEL_WARNINGS})
target_link_libraries(RenderIcon PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
set(QUORVEL_LOGO ${PROJECT_SOURCE_DIR}/content/art/ui/logo_quorvel.svg)
set(QUORVEL_ICON_SIZES 64 128 256 512)
set(icons)
foreach(size ${QUORVEL_ICON_SIZES})
  set(icon ${PROJECT_BINARY_DIR}/icons/${size}x${size}/quorvel.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
    COMMAND RenderIcon ${QUORVEL_LOGO} ${size} ${icon}
    DEPENDS RenderIcon ${QUORVEL_LOGO}
    COMMENT "Icon ${size}x${size} from the logo" VERBATIM)
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          PERMISSIONS ${QUORVEL_DATA_PERMISSIONS})
endforeach()
add_custom_target(quorvel_icons ALL DEPENDS ${icons})

# The changelog and the manual page, compressed as Debian keeps them (maximum compression, no
# name or time stamp).
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/quorvel.6 ${PROJECT_BINARY_DIR}/packaging/quorvel.6 COPYONLY)
set(compressed)
foreach(name changelog quorvel.6)
  set(file ${PROJECT_BINARY_DIR}/packaging/${name})
  add_custom_command(OUTPUT ${file}.gz COMMAND gzip -9nkf ${file} DEPENDS ${file} VERBATIM)
  list(APPEND compressed ${file}.gz)
endforeach()
add_custom_target(quorvel_docs ALL DEPENDS ${compressed})

# Resolve every library symbol at start (Debian's hardening, "bindnow"): a missing symbol
# fails at once rather than in the middle of a match.
target_link_options(quorvel PRIVATE LINKER:-z,now)
install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvel
        FILE_PERMISSIONS ${QUORVEL_DATA_PERMISSIONS} DIRECTORY_PERMISSIONS ${QUORVEL_DIR_PERMISSIONS})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quorvel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        PERMISSIONS ${QUORVEL_DATA_PERMISSIONS})
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/packaging/copyright
              ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} PERMISSIONS ${QUORVEL_DATA_PERMISSIONS})
install(FILES ${PROJECT_BINARY_DIR}/packaging/quorvel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
        PERMISSIONS ${QUORVEL_DATA_PERMISSIONS})
# In the system's own prefix (the Debian package) the game is also where Debian keeps games,
# /usr/games (on every user's PATH), as a link to the one binary in bin/.
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}/usr/games\")
    file(CREATE_LINK ../${CMAKE_INSTALL_BINDIR}/quorvel \"\$ENV{DESTDIR}/usr/games/quorvel\" SYMBOLIC)
  endif()")

# The Debian package. Its run-time dependencies come from the libraries the binary links
# (dpkg-shlibdeps), plus the fonts the game reads from the system.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "the Quorvel developers")
set(CPACK_PACKAGE_CONTACT ${QUORVEL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "archery duel game with stick-figure archers")
set(CPACK_PACKAGE_DESCRIPTION "Two stick-figure archers stand on the two halves of a side-on arena: drag
to aim, release to shoot, and the arrows fly on ballistic paths to the body
part they hit. Around the duels sit a campaign, a survival mode and two
players on one device, with gold, equipment, chests, a forge and a shop.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUORVEL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${QUORVEL_DIR_PERMISSIONS})
set(CPACK_STRIP_FILES ON)
include(CPack)
