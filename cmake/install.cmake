# The installed programs, under any prefix (`cmake --install build --prefix DIR`):
#   bin/quillmark, bin/quillmark-gui
#   lib/quillmark/      the plug-in QuillmarkPI.so and the platform libraries it and the programs use
#   share/quillmark/    the help (docs/help installs it), share/man/man1/quillmark.1
#   share/applications/quillmark-gui.desktop, share/icons/hicolor/scalable/apps/quillmark.svg
# The programs find the plug-in and the help relative to themselves (hostapp/loader/install_layout.h),
# and every library its neighbours through $ORIGIN, so the tree works wherever it is unpacked.
set(QUILLMARK_PRIVATE_LIBDIR "lib/quillmark")

set(quillmark_programs quillmark)
if(TARGET quillmark-gui)
  list(APPEND quillmark_programs quillmark-gui)
endif()
set_target_properties(${quillmark_programs} PROPERTIES INSTALL_RPATH "$ORIGIN/../${QUILLMARK_PRIVATE_LIBDIR}")
install(TARGETS ${quillmark_programs} RUNTIME DESTINATION bin)

set(quillmark_libraries QuillmarkPI qmwin)
if(TARGET qmwin_qt)
  list(APPEND quillmark_libraries qmwin_qt)
endif()
set_target_properties(${quillmark_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ${quillmark_libraries} LIBRARY DESTINATION ${QUILLMARK_PRIVATE_LIBDIR})

install(FILES ${PROJECT_SOURCE_DIR}/docs/man/quillmark.1 DESTINATION share/man/man1)
if(TARGET quillmark-gui)
  install(FILES ${PROJECT_SOURCE_DIR}/hostapp/gui/desktop/quillmark-gui.desktop DESTINATION share/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/hostapp/gui/desktop/quillmark.svg
          DESTINATION share/icons/hicolor/scalable/apps)
endif()
