# Fails when a file of engine/, game/ or content/ includes from a layer above its own.
# Run by the build (cmake -P), so an upward include stops the build before anything
# compiles:
#   cmake -DROOT=<repository> -DSTAMP=<file written when clean> -P cmake/CheckLayers.cmake
# Includes are written from the repository root ("engine/core/Scene.h"); a layer may
# include itself and the layers below it: app -> content -> game -> engine.

if(NOT ROOT OR NOT STAMP)
  message(FATAL_ERROR "CheckLayers.cmake needs -DROOT=<repository> and -DSTAMP=<file>")
endif()

# The top-level folders each layer may not include from.
set(forbidden_engine game content app tests bench)
set(forbidden_game content app tests bench)
set(forbidden_content app tests bench)
set(allowed_engine "engine/")
set(allowed_game "game/ and engine/")
set(allowed_content "content/, game/ and engine/")

set(faults "")
foreach(layer engine game content)
  string(JOIN "|" banned ${forbidden_${layer}})
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  list(SORT files)
  foreach(file ${files})
    # Only the include lines are read; one line number per hit for the message.
    file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${banned})/")
    if(NOT lines)
      continue()
    endif()
    # Line numbers: count the line breaks before each hit (a hit seen twice is found
    # again after the first one).
    file(READ ${ROOT}/${file} text)
    set(from 0)
    foreach(line IN LISTS lines)
      string(SUBSTRING "${text}" ${from} -1 rest)
      string(FIND "${rest}" "${line}" at)
      math(EXPR at "${from} + ${at}")
      string(SUBSTRING "${text}" 0 ${at} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks number)
      math(EXPR number "${number} + 1")
      math(EXPR from "${at} + 1")
      string(REGEX MATCH "[\"<][^\">]*[\">]" included "${line}")
      string(APPEND faults
        "${file}:${number}: forbidden include ${included} (${layer}/ includes only ${allowed_${layer}})\n")
    endforeach()
  endforeach()
endforeach()

if(faults)
  file(REMOVE ${STAMP})
  # NOTICE prints the lines as they are (an error message would be rewrapped).
  message(NOTICE "${faults}Layers: app -> content -> game -> engine; nothing includes upward.")
  message(FATAL_ERROR "Layer check failed")
endif()
file(TOUCH ${STAMP})
