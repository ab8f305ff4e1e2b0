# Installs the build into a fresh prefix and checks that the installed copy
# is complete and works from elsewhere without writing into the prefix.
# Variables: BUILD_DIR, WORK_DIR, EXPECT_PROGRAM (ON when the desktop
# program is built), EXPECT_MANUAL (ON when the manual is built).

function(check_exists path)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "The installed tree lacks ${path}.")
  endif()
endfunction()

function(run_installed_cli output_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK_DIR}/xdg HOME=${WORK_DIR}/home
            ${PREFIX}/bin/quiltix-cli ${ARGN}
    WORKING_DIRECTORY ${WORK_DIR}/elsewhere
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "quiltix-cli ${ARGN} failed (${result}): ${errors}")
  endif()
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

set(PREFIX ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere ${WORK_DIR}/home ${WORK_DIR}/photos)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}): ${errors}")
endif()

set(SHARE ${PREFIX}/share/quiltix)
foreach(path bin/quiltix-cli share/quiltix/masks/patterndefine.ini share/quiltix/config/enhance/default.ehc
             share/quiltix/toolhelp.txt share/quiltix/toolkit/README.txt share/applications/quiltix.desktop
             share/mime/packages/quiltix.xml share/icons/hicolor/scalable/apps/quiltix.svg
             share/metainfo/org.quiltix.quiltix.metainfo.xml share/man/man1/quiltix-cli.1
             share/bash-completion/completions/quiltix-cli)
  check_exists(${PREFIX}/${path})
endforeach()
if(EXPECT_PROGRAM)
  check_exists(${PREFIX}/bin/quiltix)
  check_exists(${PREFIX}/share/man/man1/quiltix.1)
endif()
# The web viewer of Deep Zoom exports, when the build has it.
if(EXISTS ${BUILD_DIR}/bin/openseadragon/openseadragon.min.js)
  check_exists(${SHARE}/openseadragon/openseadragon.min.js)
  check_exists(${SHARE}/openseadragon/images)
endif()
if(EXPECT_MANUAL)
  check_exists(${SHARE}/qx8help.pdf)
  file(READ ${SHARE}/qx8help.pdf head LIMIT 16)
  string(FIND "${head}" "%PDF-" at)
  file(SIZE ${SHARE}/qx8help.pdf size)
  if(NOT at EQUAL 0 OR size LESS 20000)
    message(FATAL_ERROR "qx8help.pdf is not a PDF of the whole manual (${size} bytes).")
  endif()
endif()

file(READ ${PREFIX}/share/applications/quiltix.desktop desktop)
foreach(line "Exec=quiltix %f" "Categories=Graphics;" "MimeType=application/x-quiltix-project;" "Icon=quiltix")
  string(FIND "${desktop}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "quiltix.desktop lacks the line ${line}.")
  endif()
endforeach()

# The installed program finds its data folder from another directory.
run_installed_cli(masks masks)
string(FIND "${masks}" "No masks are defined" at)
if(NOT at EQUAL -1 OR masks STREQUAL "")
  message(FATAL_ERROR "The installed quiltix-cli does not find its masks: ${masks}")
endif()

# A library the user makes goes to the XDG data home and is listed; the
# prefix stays untouched. The mask pictures serve as photos (BMP files).
file(COPY ${SHARE}/masks/circle.bmp ${SHARE}/masks/hexagon.bmp DESTINATION ${WORK_DIR}/photos)
run_installed_cli(created library create mine ${WORK_DIR}/photos)
check_exists(${WORK_DIR}/xdg/quiltix/PhotoLibs/mine/libcfg.cfg)
if(EXISTS ${SHARE}/PhotoLibs/mine)
  message(FATAL_ERROR "library create wrote into the installed tree.")
endif()
run_installed_cli(libraries libraries)
string(FIND "${libraries}" "\nmine\tphotos\t2\t${WORK_DIR}/xdg/quiltix/PhotoLibs/mine\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "quiltix-cli libraries does not list the user's library: ${libraries}")
endif()
# The tile library that ships, so the tile mode works without setting up.
string(FIND "${libraries}" "\nGlazed Tiles\ttiles\t380\t${SHARE}/PhotoLibs/Glazed Tiles\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "quiltix-cli libraries does not list the shipped tile library: ${libraries}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
