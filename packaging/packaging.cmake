# Installation into a prefix (cmake --install) and the Debian package (cpack).
include(GNUInstallDirs)

install(TARGETS suchbaum RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/suchbaum.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/suchbaum.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME suchbaum)
set(CPACK_PACKAGE_VENDOR "Suchbaum")
set(CPACK_PACKAGE_CONTACT "Suchbaum-Entwickler <suchbaum@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Unbalancierten binären Suchbaum erkunden")
set(CPACK_PACKAGE_DESCRIPTION
    "Suchbaum baut aus eingegebenen ganzen Zahlen einen unbalancierten binären Suchbaum auf, "
    "sucht und löscht Zahlen, gibt den Baum in In-, Pre- und Postorder aus und zeichnet ihn "
    "als nummerierte Kreise. Ein Klick auf einen Kreis wählt den Knoten aus.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps. Qt loads its display plugins and its
# German texts at run time, and the window font's stand-in is Liberation Sans,
# so those are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")
include(CPack)

# The install and the package are checked by CTest, outside sanitizer builds
# (a sanitized program is no program to ship).
if(SUCHBAUM_TESTS AND NOT SUCHBAUM_SANITIZE)
  add_test(NAME install_with_desktop_entry
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_install.sh ${CMAKE_BINARY_DIR})
  add_test(NAME debian_package
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_package.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(install_with_desktop_entry debian_package PROPERTIES TIMEOUT 300)
endif()
