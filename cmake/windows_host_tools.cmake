# The Windows program's art and sample files. The cross build cannot run what it builds, so the
# tools that make them are built for the building machine, with its Qt, by a small project of
# their own (tools/host), which then writes their outputs into the Windows program's folder and
# the Windows icons into icons/ of this build.
include(ExternalProject)
include(${PROJECT_SOURCE_DIR}/tools/samples/sample_names.cmake)

# Quillmere.exe and everything it looks for beside it.
set(QUILLMERE_WINDOWS_PROGRAM_DIR ${CMAKE_BINARY_DIR})
set(QUILLMERE_WINDOWS_ICONS_DIR ${CMAKE_BINARY_DIR}/icons)

set(QUILLMERE_WINDOWS_ART
  ${QUILLMERE_WINDOWS_PROGRAM_DIR}/Splash/splash.png
  ${QUILLMERE_WINDOWS_PROGRAM_DIR}/drag.ico
  ${QUILLMERE_WINDOWS_PROGRAM_DIR}/HAND-M.CUR)
list(TRANSFORM QUILLMERE_SAMPLE_NAMES PREPEND "${QUILLMERE_WINDOWS_PROGRAM_DIR}/Samples/"
  OUTPUT_VARIABLE QUILLMERE_WINDOWS_SAMPLES)
set(QUILLMERE_WINDOWS_ICONS "")
foreach(icon quillmere add_files add_folder clear_list start_printing stop_printing)
  list(APPEND QUILLMERE_WINDOWS_ICONS ${QUILLMERE_WINDOWS_ICONS_DIR}/${icon}.ico)
endforeach()

ExternalProject_Add(quillmere_host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/host
  BINARY_DIR ${CMAKE_BINARY_DIR}/host-tools
  CMAKE_ARGS
    -DCMAKE_BUILD_TYPE=Release
    -DQUILLMERE_STAGE_DIR=${QUILLMERE_WINDOWS_PROGRAM_DIR}
    -DQUILLMERE_WINDOWS_ICONS_DIR=${QUILLMERE_WINDOWS_ICONS_DIR}
  INSTALL_COMMAND ""
  # Its own build decides what is out of date, as the art's sources change.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${QUILLMERE_WINDOWS_ART} ${QUILLMERE_WINDOWS_SAMPLES} ${QUILLMERE_WINDOWS_ICONS}
  USES_TERMINAL_BUILD ON)
