# What desktops and software centres read beside the programs: the AppStream
# metainfo and the desktop program's man page. (quiltix-cli's man page and
# bash completion come from tools/clidoc.)

# The AppStream id, and the screenshot of the main window that
# scripts/screenshot takes (docs/screenshots/main-window.png, published at
# QX_SCREENSHOT_URL).
set(QX_APPSTREAM_ID org.quiltix.quiltix)
set(QX_SCREENSHOT_URL "https://quiltix.example.org/screenshots/main-window.png"
    CACHE STRING "Where the AppStream metainfo says the main window's screenshot is published")
set(QX_SCREENSHOT_WIDTH 1280)
set(QX_SCREENSHOT_HEIGHT 800)
set(QX_METAINFO ${CMAKE_BINARY_DIR}/share/metainfo/${QX_APPSTREAM_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/quiltix.metainfo.xml.in ${QX_METAINFO} @ONLY)

# quiltix(1) from the program's own --help (the version is the project's),
# on the offscreen platform so the build needs no display. Qt's warnings on
# stderr stay out of the page.
if(TARGET quiltix)
  find_program(QX_HELP2MAN help2man)
  if(NOT QX_HELP2MAN)
    message(FATAL_ERROR "help2man is missing; it writes the desktop program's man page from its --help. Install "
                        "it (apt-get install help2man; scripts/bootstrap does this), or configure with "
                        "-DQX_BUILD_GUI=OFF.")
  endif()
  set(QX_GUI_MAN_PAGE ${CMAKE_BINARY_DIR}/share/man/man1/quiltix.1)
  add_custom_command(OUTPUT ${QX_GUI_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/man/man1
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${QX_HELP2MAN} --no-info --section=1 --source=Quiltix --version-string=${PROJECT_VERSION}
            "--name=make photo mosaics from your own photos (desktop program)"
            --include=${CMAKE_SOURCE_DIR}/packaging/quiltix.h2m --output=${QX_GUI_MAN_PAGE} $<TARGET_FILE:quiltix>
    DEPENDS quiltix ${CMAKE_SOURCE_DIR}/packaging/quiltix.h2m
    COMMENT "Writing quiltix's man page"
    VERBATIM)
  add_custom_target(quiltix_man_page ALL DEPENDS ${QX_GUI_MAN_PAGE})
endif()
