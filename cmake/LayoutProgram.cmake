# Copies the shipped program folder beside the executable without overwriting anything
# that is already there (a user's databases, logs and network.json stay as they are).
file(GLOB_RECURSE shipped RELATIVE "${SRC}" "${SRC}/*")
foreach(rel IN LISTS shipped)
  if(rel MATCHES "(^|/)\\.keep$")
    get_filename_component(dir "${DST}/${rel}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
  elseif(NOT EXISTS "${DST}/${rel}")
    get_filename_component(dir "${DST}/${rel}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY "${SRC}/${rel}" DESTINATION "${dir}")
  endif()
endforeach()
