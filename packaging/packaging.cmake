# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Installation into a prefix (cmake --install) and the Debian package (cpack).
include(GNUInstallDirs)

# The release: its version is the project's, its date that of the newest entry
# of the changelog, which must be for this version.
set(changelog ${CMAKE_CURRENT_LIST_DIR}/changelog)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} changelog_lines ENCODING UTF-8)
list(GET changelog_lines 0 newest_entry)
if(NOT newest_entry MATCHES "^suchbaum \\(([^)]+)\\) ")
  message(FATAL_ERROR "packaging/changelog does not start with an entry for suchbaum")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The newest entry of packaging/changelog is for ${CMAKE_MATCH_1}; "
                      "the project's version is ${PROJECT_VERSION}")
endif()
list(FILTER changelog_lines INCLUDE REGEX "^ -- ")
list(GET changelog_lines 0 newest_trailer)
if(NOT newest_trailer MATCHES
   "  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: no date in \"${newest_trailer}\"")
endif()
set(day ${CMAKE_MATCH_1})
set(month_name ${CMAKE_MATCH_2})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${month_name} month)
if(month LESS 0)
  message(FATAL_ERROR "packaging/changelog: no month \"${month_name}\" in \"${newest_trailer}\"")
endif()
math(EXPR month "${month} + 1")
string(REGEX REPLACE "^0" "" day ${day})
foreach(part month day)
  if(${part} LESS 10)
    set(${part} 0${${part}})
  endif()
endforeach()
set(SUCHBAUM_RELEASE_DATE ${year}-${month}-${day})

# Debian wants the changelog and the manual pages compressed with gzip -9n, so
# that the same text always gives the same file.
function(suchbaum_gzip source compressed)
  execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${compressed}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${source}")
  endif()
endfunction()

set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${SUCHBAUM_APP_ID}.metainfo.xml.in
               ${packaging_out}/${SUCHBAUM_APP_ID}.metainfo.xml @ONLY)
suchbaum_gzip(${changelog} ${packaging_out}/changelog.gz)
foreach(language_folder IN ITEMS "" "de/")
  configure_file(${PROJECT_SOURCE_DIR}/man/${language_folder}man1/suchbaum.1.in
                 ${packaging_out}/man/${language_folder}man1/suchbaum.1 @ONLY)
  suchbaum_gzip(${packaging_out}/man/${language_folder}man1/suchbaum.1
                ${packaging_out}/man/${language_folder}man1/suchbaum.1.gz)
  install(FILES ${packaging_out}/man/${language_folder}man1/suchbaum.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/${language_folder}man1)
endforeach()

# Directories get the usual permissions whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS suchbaum RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${SUCHBAUM_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${SUCHBAUM_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${packaging_out}/${SUCHBAUM_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${packaging_out}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME suchbaum)
set(CPACK_PACKAGE_VENDOR "Suchbaum")
set(CPACK_PACKAGE_CONTACT "Suchbaum-Entwickler <suchbaum@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Unbalancierten binären Suchbaum erkunden")
# Debian's extended description: lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Suchbaum baut aus ganzen Zahlen, die in sein Fenster eingegeben werden,\n"
       "einen unbalancierten binären Suchbaum auf, sucht und löscht Zahlen, gibt\n"
       "den Baum in In-, Pre- und Postorder aus und zeichnet ihn als nummerierte\n"
       "Kreise. Ein Klick auf einen Kreis wählt den Knoten aus. Da der Baum nie\n"
       "ausbalanciert wird, sehen Schülerinnen, Schüler und Lehrkräfte genau, wie\n"
       "ein unbalancierter Suchbaum wächst und schrumpft.\n"
       "\n"
       "Die Bedienoberfläche ist deutsch. Das Programm liest und schreibt keine\n"
       "Dateien.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://suchbaum.example.org/)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps. Qt loads its display plugins and its
# German texts at run time, and the window font's stand-in is Liberation Sans,
# so those are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, qt6-translations-l10n, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")
include(CPack)

# The install and the package are checked by CTest, outside sanitizer builds
# (a sanitized program is no program to ship): the installed files, the
# package's contents, Debian's lintian on that package, and the licence
# information of every file in the source (reuse).
if(SUCHBAUM_TESTS AND NOT SUCHBAUM_SANITIZE)
  set(package_folder ${PROJECT_BINARY_DIR}/package_check)
  add_test(NAME install_with_desktop_entry
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_install.sh ${PROJECT_BINARY_DIR}
                   ${PROJECT_VERSION} ${SUCHBAUM_APP_ID})
  add_test(NAME debian_package
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_package.sh ${PROJECT_BINARY_DIR}
                   ${PROJECT_VERSION} ${SUCHBAUM_APP_ID} ${package_folder})
  add_test(NAME lintian COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_lintian.sh ${package_folder})
  add_test(NAME reuse_lint COMMAND reuse --root ${PROJECT_SOURCE_DIR} lint)
  set_tests_properties(debian_package PROPERTIES FIXTURES_SETUP debian_package_file)
  set_tests_properties(lintian PROPERTIES FIXTURES_REQUIRED debian_package_file)
  set_tests_properties(install_with_desktop_entry debian_package lintian reuse_lint
                       PROPERTIES TIMEOUT 300)
endif()
