# Most of the time of a source that shows a window, or of a test, went into
# parsing wxWidgets' or GoogleTest's headers again for every source. So each
# group of targets compiled with the same flags precompiles them once: one
# target of the group compiles the header and the others reuse it. The
# standard library alone is left out: loading a precompiled header costs
# GCC about as much as parsing those headers saves.
#
# A precompiled header is used only under the flags it was made with, so the
# groups follow what changes them: the tests' own optimisation level,
# position-independent code (libraries) or executables, wxWidgets' flags and
# GoogleTest's. Targets with C sources, targets built apart from the rest
# (the tests that expect a compile error) and groups too small to gain keep
# compiling as written.

set(RUNVALE_PCH_WX
  <wx/app.h> <wx/button.h> <wx/checkbox.h> <wx/choice.h> <wx/combobox.h> <wx/frame.h>
  <wx/msgdlg.h> <wx/radiobut.h> <wx/sizer.h> <wx/statbox.h> <wx/stattext.h> <wx/textctrl.h>)
set(RUNVALE_PCH_TEST <gtest/gtest.h>)

# Every target that <target> links, directly or through others' interfaces.
function(runvale_link_closure target out)
  set(seen)
  get_target_property(pending ${target} LINK_LIBRARIES)
  if(NOT pending)
    set(pending)
  endif()
  while(pending)
    list(POP_FRONT pending lib)
    if(NOT TARGET "${lib}" OR lib IN_LIST seen)
      continue()
    endif()
    get_target_property(aliased ${lib} ALIASED_TARGET)
    if(aliased)
      set(lib ${aliased})
    endif()
    list(APPEND seen ${lib})
    get_target_property(more ${lib} INTERFACE_LINK_LIBRARIES)
    if(more)
      list(APPEND pending ${more})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(runvale_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    runvale_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Call once, after every folder has added its targets.
function(runvale_precompile_headers)
  runvale_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(groups)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    # A shared library would export the inline functions the header brings
    # into every source, so it compiles only what it includes.
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(apart ${target} EXCLUDE_FROM_ALL)
    if(apart)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    if(NOT sources OR NOT sources MATCHES "\\.cpp(;|$)" OR sources MATCHES "\\.c(;|$)")
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    runvale_link_closure(${target} closure)
    set(key lib)
    if(dir MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)")
      set(key test)
    endif()
    if(type STREQUAL "EXECUTABLE")
      string(APPEND key _pie)
    endif()
    if("rv_wx" IN_LIST closure)
      string(APPEND key _wx)
    endif()
    if("GTest::gtest" IN_LIST closure OR "GTest::GTest" IN_LIST closure)
      string(APPEND key _gtest)
    endif()
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    math(EXPR sources_${key} "${sources_${key}}+0+${count}")
    list(APPEND groups ${key})
    list(APPEND members_${key} ${target})
    set(closure_${target} ${closure})
  endforeach()
  list(REMOVE_DUPLICATES groups)

  foreach(key IN LISTS groups)
    # Compiling the header costs as much as it saves on about a dozen sources.
    if(sources_${key} LESS 12)
      continue()
    endif()
    set(headers)
    if(key MATCHES "_wx")
      list(APPEND headers ${RUNVALE_PCH_WX})
    endif()
    if(key MATCHES "_gtest")
      list(APPEND headers ${RUNVALE_PCH_TEST})
    endif()
    if(NOT headers)
      continue()
    endif()
    # The owner links no other member, so reusing its header makes no cycle.
    set(owner)
    foreach(target IN LISTS members_${key})
      set(links_member FALSE)
      foreach(other IN LISTS members_${key})
        if(other IN_LIST closure_${target})
          set(links_member TRUE)
        endif()
      endforeach()
      if(NOT links_member)
        set(owner ${target})
        break()
      endif()
    endforeach()
    target_precompile_headers(${owner} PRIVATE ${headers})
    foreach(target IN LISTS members_${key})
      if(NOT target STREQUAL owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
      endif()
    endforeach()
  endforeach()
endfunction()
