# Writes OUTPUT, a source holding the bytes of each picture of the folder
# PICTURES (<kind>-<id>.png) and the table CResPicture looks them up in.
file(GLOB PICTURES ${PICTURES}/*.png)
set(arrays "")
set(rows "")
set(index 0)
list(SORT PICTURES)
foreach(path IN LISTS PICTURES)
  get_filename_component(name ${path} NAME_WE)
  if(NOT name MATCHES "^(icon|bitmap|toolbar)-([0-9]+)$")
    message(FATAL_ERROR "${path}: a picture is named <icon|bitmap|toolbar>-<id>.png")
  endif()
  string(TOUPPER ${CMAKE_MATCH_1} kind)
  set(id ${CMAKE_MATCH_2})
  file(READ ${path} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n" bytes "${bytes}")
  string(APPEND arrays "const unsigned char picture${index}[] = {\n${bytes}\n};\n")
  string(APPEND rows "    {CResPicture::${kind}, ${id}, picture${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new "// Generated from app/res/pictures by EmbedPictures.cmake.
#include <res/CResPicture.h>

namespace
{
${arrays}}

const CResPicture::Entry CResPicture::s_entries[] = {
${rows}};
const size_t CResPicture::s_count = ${index};
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
