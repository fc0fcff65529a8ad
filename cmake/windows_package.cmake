# The Windows program as it ships, in two forms: build-windows/quillmere-<version>-windows.zip holds
# the program's folder Quillmere\ with Quillmere.exe (without its debugging information),
# Samples\, Splash\, Video\, drag.ico, HAND-M.CUR and the help pages; build-windows/
# Quillmere-<version>.msi installs that same folder for the user, with its shortcuts and its place
# under "Open with" (resources/installer/Quillmere.wxs). The same files are staged beside
# build-windows/Quillmere.exe, so it runs from the build folder as it does from the zip.
include(${PROJECT_SOURCE_DIR}/resources/program_folder.cmake)

# The help pages as they read on Windows.
quillmere_stage_help_pages(windows ${QUILLMERE_WINDOWS_PROGRAM_DIR} staged_help_pages)
set(staged_resources "")
foreach(page IN LISTS staged_help_pages)
  get_filename_component(name ${page} NAME)
  list(APPEND staged_resources ${name})
endforeach()
configure_file("${QUILLMERE_DEMO_VIDEO}" "${QUILLMERE_WINDOWS_PROGRAM_DIR}/Video/Quillmere demo.webm"
  COPYONLY)

set(package_root ${CMAKE_BINARY_DIR}/package)
set(package_folder ${package_root}/Quillmere)
set(QUILLMERE_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/quillmere-${PROJECT_VERSION}-windows.zip)
add_custom_command(OUTPUT ${QUILLMERE_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_root}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_folder}
  COMMAND ${CMAKE_STRIP} -o ${package_folder}/Quillmere.exe $<TARGET_FILE:quillmere_windows>
  COMMAND ${CMAKE_COMMAND} -E copy_directory Samples ${package_folder}/Samples
  COMMAND ${CMAKE_COMMAND} -E copy_directory Splash ${package_folder}/Splash
  COMMAND ${CMAKE_COMMAND} -E copy_directory Video ${package_folder}/Video
  COMMAND ${CMAKE_COMMAND} -E copy drag.ico HAND-M.CUR ${staged_resources} ${package_folder}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${QUILLMERE_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${package_root}
    ${CMAKE_COMMAND} -E tar cf ${QUILLMERE_WINDOWS_ZIP} --format=zip Quillmere
  WORKING_DIRECTORY ${QUILLMERE_WINDOWS_PROGRAM_DIR}
  DEPENDS quillmere_windows quillmere_host_tools ${QUILLMERE_WINDOWS_ART}
    ${QUILLMERE_WINDOWS_SAMPLES} ${QUILLMERE_HELP_PAGES} "${QUILLMERE_DEMO_VIDEO}"
  COMMENT "Packing quillmere-${PROJECT_VERSION}-windows.zip"
  VERBATIM)
add_custom_target(quillmere_windows_zip ALL DEPENDS ${QUILLMERE_WINDOWS_ZIP})

# The installer: wixl-heat lists the packed folder's files as components, wixl builds the package
# from them and resources/installer/Quillmere.wxs (wixl takes file paths relative to its folder).
# A 64-bit package, as the program is: Windows then lists it among the 64-bit programs.
find_program(QUILLMERE_WIXL wixl REQUIRED)
find_program(QUILLMERE_WIXL_HEAT wixl-heat REQUIRED)
set(QUILLMERE_WINDOWS_MSI ${CMAKE_BINARY_DIR}/Quillmere-${PROJECT_VERSION}.msi)
set(installer_source ${PROJECT_SOURCE_DIR}/resources/installer/Quillmere.wxs)
set(installer_files ${CMAKE_BINARY_DIR}/installer-files.wxs)
add_custom_command(OUTPUT ${QUILLMERE_WINDOWS_MSI}
  COMMAND sh -c "find Quillmere -type f | LC_ALL=C sort | \"$0\" --var var.ProgramFolder \
    -p Quillmere/ --directory-ref INSTALLDIR --component-group ProgramFiles --win64 >\"$1\""
    ${QUILLMERE_WIXL_HEAT} ${installer_files}
  COMMAND ${QUILLMERE_WIXL} --arch x64 -D Win64=yes -D Version=${PROJECT_VERSION}
    -D ProgramFolder=Quillmere
    -o ${QUILLMERE_WINDOWS_MSI} ${installer_source} ${installer_files}
  WORKING_DIRECTORY ${package_root}
  DEPENDS ${QUILLMERE_WINDOWS_ZIP} ${installer_source}
  COMMENT "Building Quillmere-${PROJECT_VERSION}.msi"
  VERBATIM)
add_custom_target(quillmere_windows_msi ALL DEPENDS ${QUILLMERE_WINDOWS_MSI})
