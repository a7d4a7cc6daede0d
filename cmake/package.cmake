# `cpack -G DEB` (in the build folder) makes a Debian package of the installed tree under /usr. Its
# Depends are worked out by dpkg-shlibdeps (package dpkg-dev) from the libraries the programs link.
set(CPACK_PACKAGE_NAME "quillmark")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Quillmark")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stamps page numbers, totals, dates and file names onto PDF pages")
set(CPACK_PACKAGE_CONTACT "Quillmark maintainers <quillmark@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "text")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The plug-in's own libraries live in the package; dpkg-shlibdeps looks for them there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "usr/${QUILLMARK_PRIVATE_LIBDIR}")
# The default stamp font; any installed font can be chosen instead.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipaexfont-gothic | fonts-noto-cjk")
# The programs are built with debugging information; the package carries them stripped.
set(CPACK_STRIP_FILES ON)
include(CPack)
