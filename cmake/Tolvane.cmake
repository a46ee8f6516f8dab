# Shared build helpers.

# Warnings are always shown; they stop the build only with TOLVANE_WERROR
# (developer and CI builds), never for people and packagers building a
# release with a compiler the project has not seen.
function(tolvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TOLVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12 at -O2/-O3 reports string concatenation inside libstdc++ as an
    # overlapping memcpy (GCC bug 105329); the warning stays visible there
    # but does not stop the build.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND
       CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12 AND
       CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
  endif()
endfunction()

if(TOLVANE_SANITIZE)
  # The automation files' records are packed byte layouts by design; the
  # target (x86-64) loads unaligned fields in hardware, so the alignment check
  # is left out and every other undefined-behaviour check stays fatal.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=alignment
                      -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# The module graph: src/modules.txt names every module and what it uses.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/modules.txt _tolvane_graph)
set(TOLVANE_MODULES)
foreach(line ${_tolvane_graph})
  if(line MATCHES "^([a-z/]+):[ \t]*(.*)$")
    set(m "${CMAKE_MATCH_1}")
    set(uses "${CMAKE_MATCH_2}")
    string(REPLACE "/" "_" key "${m}")
    string(REGEX REPLACE "[ \t]+" ";" uses "${uses}")
    list(REMOVE_ITEM uses "")
    set(TOLVANE_USES_${key} ${uses})
    list(APPEND TOLVANE_MODULES ${m})
  endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/modules.txt)

# The library of module `m` ("files" -> tolvane_files, "files/ui" -> tolvane_files_ui).
function(tolvane_module_target m out)
  string(REPLACE "/" "_" key "${m}")
  set(${out} tolvane_${key} PARENT_SCOPE)
endfunction()

# Every build of a module checks its #include lines against the graph first:
# an include that runs the wrong way stops the build.
function(tolvane_check_includes target m sources)
  string(REPLACE "/" "_" key "${m}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${key}.includes-checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src -DMODULE=${m} -DSTAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/src/modules.txt ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking the includes of ${m}"
    VERBATIM)
  add_custom_target(${key}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${key}_includes)
endfunction()

# tolvane_module(m): the library of module `m` from the calling folder (or its
# ui/ sub-folder for "x/ui"), linked with the modules it uses. Window modules
# are built only with the desktop program.
function(tolvane_module m)
  if(NOT m IN_LIST TOLVANE_MODULES)
    message(FATAL_ERROR "${m} is not a module of src/modules.txt")
  endif()
  set(window FALSE)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(m MATCHES "/ui$")
    set(window TRUE)
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/ui)
    if(NOT TOLVANE_BUILD_UI)
      return()
    endif()
  endif()
  tolvane_module_target(${m} target)
  string(REPLACE "/" "_" key "${m}")
  set(uses)
  foreach(u ${TOLVANE_USES_${key}})
    tolvane_module_target(${u} t)
    list(APPEND uses ${t})
  endforeach()
  file(GLOB cpps CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB others CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.qrc)
  if(cpps)
    add_library(${target} STATIC ${cpps} ${others})
    target_link_libraries(${target} PUBLIC ${uses})
    if(window)
      target_link_libraries(${target} PUBLIC Qt6::Widgets Qt6::PrintSupport Qt6::Svg)
    endif()
    tolvane_warnings(${target})
    tolvane_check_includes(${target} ${m} "${cpps};${others}")
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${uses})
  endif()
  if(window)
    set_property(GLOBAL APPEND PROPERTY TOLVANE_UI_LIBRARIES ${target})
  else()
    set_property(GLOBAL APPEND PROPERTY TOLVANE_CORE_LIBRARIES ${target})
  endif()
endfunction()

# tolvane_program(target m): a program of the calling folder links the
# modules that module `m` uses, with the same include check.
function(tolvane_program target m)
  string(REPLACE "/" "_" key "${m}")
  foreach(u ${TOLVANE_USES_${key}})
    tolvane_module_target(${u} t)
    target_link_libraries(${target} PRIVATE ${t})
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  tolvane_check_includes(${target} ${m} "${sources}")
endfunction()
