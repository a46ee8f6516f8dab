# Which folders the non-window code of a folder may include from. Run as
#   cmake -DSRC=<source folder> -P CheckLayers.cmake
# Fails with every offending line listed.

function(check_folder folder allowed)
  file(GLOB sources ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^#include[ \t]+[\"<]")
    foreach(line ${lines})
      string(REGEX MATCH "^#include[ \t]+\"([^\"]+)\"" quoted "${line}")
      if(quoted)
        set(header "${CMAKE_MATCH_1}")
        set(ok FALSE)
        foreach(prefix ${allowed})
          string(FIND "${header}" "${prefix}" at)
          if(at EQUAL 0)
            set(ok TRUE)
          endif()
        endforeach()
        if(NOT ok)
          message(SEND_ERROR "${source}: ${line} (${folder}/ may include only: ${allowed})")
        endif()
      elseif(line MATCHES "<Q")
        message(SEND_ERROR "${source}: ${line} (the core never includes Qt)")
      endif()
    endforeach()
  endforeach()
endfunction()

# The platform layer stands alone; the file formats build on it and on the
# settings only.
check_folder(platform "platform/")
check_folder(files "platform/;settings/;files/")
