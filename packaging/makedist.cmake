# Fills the distribution folder: the program, setup, the files the installation copies, and
# the shared runtime both programs load that a desktop may lack, with its list.
#   cmake -DDIST=<folder> -DPROGRAM=<quendrix> -DSETUP=<setup> -DFILES=<packaging/files>
#         -DHELP_DIR=<res/help> -DDICTIONARY=<hunspell pair without ending>
#         -DPLUGINS=<Qt plug-in folder> -P makedist.cmake

function(qx_copy from to)
  # Dereferenced, with its times kept: unchanged files keep their time from build to build,
  # which is what the installation compares.
  execute_process(COMMAND cp -pL "${from}" "${to}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot copy ${from} to ${to}")
  endif()
endfunction()

file(MAKE_DIRECTORY "${DIST}")
qx_copy("${PROGRAM}" "${DIST}/quendrix")
qx_copy("${SETUP}" "${DIST}/setup")
foreach(name readme.txt orderfrm.txt upgrade.txt speller.html qt.conf)
  qx_copy("${FILES}/${name}" "${DIST}/${name}")
endforeach()
qx_copy("${DICTIONARY}.aff" "${DIST}/en_US.aff")
qx_copy("${DICTIONARY}.dic" "${DIST}/en_US.dic")
if(NOT EXISTS "${DIST}/user.dic")
  file(TOUCH "${DIST}/user.dic")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -DHELP_DIR=${HELP_DIR} -DOUTPUT=${DIST}/quendrix.html
                        -P "${CMAKE_CURRENT_LIST_DIR}/makehelp.cmake" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot make the help file")
endif()

# The plug-ins the program loads: the window systems (the X server, and offscreen for
# checks), OpenGL on X, input methods and printing.
set(plugins)
foreach(pattern platforms/libqxcb.so platforms/libqoffscreen.so platforms/libqminimal.so
                xcbglintegrations/*.so platforminputcontexts/*.so printsupport/*.so)
  file(GLOB found RELATIVE "${PLUGINS}" "${PLUGINS}/${pattern}")
  list(APPEND plugins ${found})
endforeach()

# Libraries of Qt and what Qt and Hunspell bring with them; the C and C++ run-time, X, OpenGL,
# fonts, GLib, D-Bus and the like are on every desktop and stay out.
set(keep "^lib(Qt6[A-Za-z]+|icu[a-z0-9]+|double-conversion|pcre2-16|b2|md4c|hunspell-[0-9.]+|xcb-(cursor|icccm|image|keysyms|render-util|util)|xkbcommon-x11)\\.so")
set(objects "${PROGRAM}" "${SETUP}")
foreach(plugin IN LISTS plugins)
  list(APPEND objects "${PLUGINS}/${plugin}")
endforeach()
set(libraries)
foreach(object IN LISTS objects)
  execute_process(COMMAND ldd "${object}" OUTPUT_VARIABLE out RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "ldd failed on ${object}")
  endif()
  string(REPLACE "\n" ";" lines "${out}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*([^ \t]+) => (/[^ \t]+)")
      set(name "${CMAKE_MATCH_1}")
      set(path "${CMAKE_MATCH_2}")
      if(name MATCHES "${keep}")
        list(APPEND libraries "${name}=${path}")
      endif()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES libraries)
list(SORT libraries)

file(REMOVE_RECURSE "${DIST}/runtime")
file(MAKE_DIRECTORY "${DIST}/runtime")
set(manifest "")
foreach(entry IN LISTS libraries)
  string(REGEX MATCH "^[^=]+" name "${entry}")
  string(REGEX REPLACE "^[^=]+=" "" path "${entry}")
  qx_copy("${path}" "${DIST}/runtime/${name}")
  string(APPEND manifest "${name}\n")
endforeach()
foreach(plugin IN LISTS plugins)
  get_filename_component(folder "${plugin}" DIRECTORY)
  file(MAKE_DIRECTORY "${DIST}/runtime/plugins/${folder}")
  qx_copy("${PLUGINS}/${plugin}" "${DIST}/runtime/plugins/${plugin}")
  string(APPEND manifest "plugins/${plugin}\n")
endforeach()
file(WRITE "${DIST}/runtime/runtime.lst" "${manifest}")
