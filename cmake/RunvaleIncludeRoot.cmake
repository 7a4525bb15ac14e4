# Each library is included through a root named after its folder
# (<acdb/AcDbDatabase.h>, <framework/CMOTCmdBase.h>), so a source shows which
# layer it reaches into. A root is a folder of the build tree holding a single
# link to the library's folder: a target sees the libraries it links and none
# of their siblings.
set(RUNVALE_ROOTS ${CMAKE_BINARY_DIR}/roots)

# runvale_include_root(<target> [PUBLIC|PRIVATE|INTERFACE] [<folder>...])
# Puts the roots of the folders (the current one without any) on the target's
# include path, PUBLIC unless told.
function(runvale_include_root target)
  set(scope PUBLIC)
  set(folders)
  foreach(arg IN LISTS ARGN)
    if(arg MATCHES "^(PUBLIC|PRIVATE|INTERFACE)$")
      set(scope ${arg})
    else()
      list(APPEND folders ${arg})
    endif()
  endforeach()
  if(NOT folders)
    set(folders ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  foreach(folder IN LISTS folders)
    get_filename_component(name ${folder} NAME)
    file(MAKE_DIRECTORY ${RUNVALE_ROOTS}/${name})
    file(CREATE_LINK ${folder} ${RUNVALE_ROOTS}/${name}/${name} SYMBOLIC)
    target_include_directories(${target} ${scope} ${RUNVALE_ROOTS}/${name})
  endforeach()
endfunction()

# runvale_interface_root(<target> PUBLIC|INTERFACE <internal-regex>)
# A root of the current folder that shows only its interface: the headers
# whose names do not match the regex, and the folder's headers those include,
# each linked on its own. Including any other header of the folder through
# it fails to compile.
function(runvale_interface_root target scope internal)
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(shown)
  foreach(header IN LISTS headers)
    if(NOT header MATCHES "${internal}")
      list(APPEND shown ${header})
    endif()
  endforeach()
  get_filename_component(name ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  runvale_shown_root(${target} ${scope} ${name}-interface ${shown})
endfunction()

# runvale_listed_root(<target> PUBLIC|INTERFACE <header>...)
# A root of the current folder that shows the listed headers and the
# folder's headers those include, for a library that shares its folder with
# one above it: its users cannot include the other's headers.
function(runvale_listed_root target scope)
  runvale_shown_root(${target} ${scope} ${target} ${ARGN})
endfunction()

# The root <dir> of the roots folder, holding the current folder's headers
# named after it, those they include, and nothing else.
function(runvale_shown_root target scope dir)
  get_filename_component(name ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(shown ${ARGN})
  set(pending ${shown})
  while(pending)
    list(POP_FRONT pending header)
    set(path ${CMAKE_CURRENT_SOURCE_DIR}/${header})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<${name}/[^>]+>")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[^<]*<${name}/([^>]+)>.*$" "\\1" included "${line}")
      if(NOT included IN_LIST shown)
        list(APPEND shown ${included})
        list(APPEND pending ${included})
      endif()
    endforeach()
  endwhile()
  set(root ${RUNVALE_ROOTS}/${dir})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${name})
  foreach(header IN LISTS shown)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${name}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
