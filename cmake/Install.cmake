# An installed copy: the programs in bin/, the data folder in share/quiltix
# (where FindAppFolder looks when masks/ is not beside the program), and the
# desktop entry, the project file type and the icon where desktops look.
install(TARGETS quiltix-cli RUNTIME DESTINATION bin)
if(TARGET quiltix)
  install(TARGETS quiltix RUNTIME DESTINATION bin)
endif()
# From the source tree, not bin/: libraries made while developing stay out.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/quiltix)
if(QX_DEEP_ZOOM_VIEWER)
  install(FILES ${QX_VIEWER_DIR}/openseadragon.min.js DESTINATION share/quiltix/openseadragon)
  install(DIRECTORY ${QX_VIEWER_DIR}/images DESTINATION share/quiltix/openseadragon)
endif()
if(TARGET quiltix_manual)
  install(FILES ${QX_BIN_DIR}/qx8help.pdf DESTINATION share/quiltix)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quiltix.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quiltix-mime.xml DESTINATION share/mime/packages RENAME quiltix.xml)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quiltix.svg DESTINATION share/icons/hicolor/scalable/apps)
# What software centres list (AppStream), the man pages and quiltix-cli's
# bash completion, all written at build time.
install(FILES ${QX_METAINFO} DESTINATION share/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/share/man/man1/quiltix-cli.1 DESTINATION share/man/man1)
if(TARGET quiltix_man_page)
  install(FILES ${QX_GUI_MAN_PAGE} DESTINATION share/man/man1)
endif()
install(FILES ${CMAKE_BINARY_DIR}/share/bash-completion/completions/quiltix-cli DESTINATION share/bash-completion/completions)
