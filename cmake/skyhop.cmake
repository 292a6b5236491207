# skyhop_library(<name> [GLOB <patterns...>] [EXCLUDE <regex>] [DEPS <targets...>])
# A static library from the sources of the current folder. Sources are
# globbed, so adding a file needs no change here. A folder without sources
# yet gives an interface library, so that dependents can already name it.
function(skyhop_library name)
  cmake_parse_arguments(A "" "EXCLUDE" "GLOB;DEPS" ${ARGN})
  if(NOT A_GLOB)
    set(A_GLOB *.cpp *.c)
  endif()
  set(patterns)
  foreach(p IN LISTS A_GLOB)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${p})
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${patterns})
  list(FILTER srcs EXCLUDE REGEX "_main\\.cpp$")
  if(A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${A_EXCLUDE}")
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# skyhop_core_sources(<out>): the .cpp files of the current folder that
# game/checker_core.txt lists, by file name: the folder's part of the replay
# checker, which must build without SDL.
function(skyhop_core_sources out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/checker_core.txt)
  file(STRINGS ${PROJECT_SOURCE_DIR}/game/checker_core.txt lines REGEX "^[^#]")
  file(RELATIVE_PATH here ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(names)
  foreach(l IN LISTS lines)
    string(STRIP "${l}" l)
    if(l MATCHES "^${here}/([^/]+\\.cpp)$")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# skyhop_split_library(<core> <rest> CORE_DEPS <targets...> DEPS <targets...>):
# the folder's checker sources (skyhop_core_sources) as library <core>, the
# other sources as <rest>, which links <core>. A checker-only build makes
# <core> alone.
function(skyhop_split_library core rest)
  cmake_parse_arguments(A "" "" "CORE_DEPS;DEPS" ${ARGN})
  skyhop_core_sources(names)
  skyhop_library(${core} GLOB ${names} DEPS ${A_CORE_DEPS})
  if(SKYHOP_CHECKER_ONLY)
    return()
  endif()
  list(JOIN names "|" alternatives)
  string(REPLACE "." "\\." alternatives "${alternatives}")
  skyhop_library(${rest} EXCLUDE "/(${alternatives})$" DEPS ${core} ${A_DEPS})
endfunction()
