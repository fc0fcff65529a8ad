# Fails when a source of the core library includes a Qt or operating-system header. The core is
# plain C++20: the standard library and the project's own headers only.
# Usage: cmake -DSOURCES="a.cpp;b.h" -P check_core_includes.cmake
set(allowed_std
  algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes
  climits cmath compare concepts cstddef cstdint cstdio cstdlib cstring ctime deque exception
  filesystem format functional initializer_list iomanip ios iosfwd iostream istream iterator
  limits list map memory mutex new numeric optional ostream queue random ranges ratio regex set
  span sstream stdexcept string string_view system_error thread tuple type_traits unordered_map
  unordered_set utility variant vector)
set(failures "")
foreach(source IN LISTS SOURCES)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(header "${CMAKE_MATCH_1}")
      list(FIND allowed_std "${header}" found)
      if(found EQUAL -1)
        list(APPEND failures "${source}: <${header}>")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header "${CMAKE_MATCH_1}")
      if(header MATCHES "^platform/(posix|win32)/" OR header MATCHES "^Q")
        list(APPEND failures "${source}: \"${header}\"")
      endif()
    endif()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Core sources include headers outside the standard library:\n  ${text}")
endif()
message(STATUS "core includes: ${SOURCES}" )
