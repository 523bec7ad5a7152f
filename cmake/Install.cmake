# What `make install` and the package put in place: the programs in bin/, their man pages in
# share/man/man1/ (compressed), and the guide, README, LICENSE, copyright and changelog in
# share/doc/pursekeep/. A new program is one more pursekeep_program(NAME) line in the top
# CMakeLists.txt, with its man page in doc/NAME.1.

add_custom_target(man_pages ALL)

# pursekeep_program(NAME): installs the executable target NAME and its man page doc/NAME.1.
function(pursekeep_program name)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(page ${PROJECT_SOURCE_DIR}/doc/${name}.1)
  set(packed ${PROJECT_BINARY_DIR}/man/${name}.1.gz)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND gzip -9 -n -c ${page} > ${packed}
    DEPENDS ${page}
    COMMENT "" VERBATIM)
  add_custom_target(man_${name} DEPENDS ${packed})
  add_dependencies(man_pages man_${name})
  install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

set(PURSEKEEP_CHANGELOG ${PROJECT_BINARY_DIR}/doc/changelog.gz)
add_custom_command(
  OUTPUT ${PURSEKEEP_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/doc/changelog > ${PURSEKEEP_CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/doc/changelog
  COMMENT "" VERBATIM)
add_custom_target(changelog ALL DEPENDS ${PURSEKEEP_CHANGELOG})

install(FILES doc/PURSEKEP.DOC README.md LICENSE doc/copyright ${PURSEKEEP_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
