# Shared build helpers.

# Warnings are always shown; they stop the build only with TOLVANE_WERROR
# (developer and CI builds), never for people and packagers building a
# release with a compiler the project has not seen.
function(tolvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TOLVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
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

# tolvane_core_sources(): adds the .cpp files of the calling folder to the core.
function(tolvane_core_sources)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    target_sources(tolvane_core PRIVATE ${srcs})
  endif()
endfunction()

# tolvane_ui_sources(): adds the ui/ sub-folder's files of the calling folder to
# the window library.
function(tolvane_ui_sources)
  if(TOLVANE_BUILD_UI AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/ui)
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.qrc)
    if(srcs)
      target_sources(tolvane_ui PRIVATE ${srcs})
    endif()
  endif()
endfunction()
