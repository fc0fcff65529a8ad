# The Debian package, made by scripts/package (cpack -G DEB): the install layout of the build, below
# /usr, as build/quillmere_<version>_amd64.deb. The version is the project's own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_VENDOR Orvendal)
set(CPACK_PACKAGE_CONTACT "Orvendal <support@orvendal.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "print many PDF files in one run, in the order you choose")
# The paragraph below the synopsis, one line of the control file per line here.
set(CPACK_PACKAGE_DESCRIPTION [=[
Quillmere collects PDF files into one list: from the open-file dialog, from
whole folder trees, or dropped from the file manager. The rows are put in order
by dragging, a printer is chosen, and one run prints every file from the top of
the list to the bottom. For the length of the run the chosen printer is the
user's default printer, and the earlier default comes back afterwards. A file
that cannot be printed is reported, and the run goes on with the next.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.orvendal.example/quillmere/)
# The libraries the executables link come from dpkg-shlibdeps (Qt, and the CUPS client library the
# program and its reader print with); added are what the program loads at run time without
# linking it: the SVG and picture plugins for its icons and pictures, and the font that stands in
# for "Calibri".
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-image-formats-plugins, fonts-crosextra-carlito")
# A print server to print on, and the desktop opener for the help pages, the video and folders.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
