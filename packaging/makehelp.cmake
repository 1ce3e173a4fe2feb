# Joins the program's help book (contents, "Using Help" and one page per topic) into one HTML
# file a browser opens on its own: every page becomes a section of the file, and the links
# between pages become links to those sections.
#   cmake -DHELP_DIR=<res/help> -DOUTPUT=<file> -P makehelp.cmake

function(qx_help_body path out)
  file(READ "${path}" html)
  string(REGEX REPLACE "^.*<body[^>]*>" "" html "${html}")
  string(REGEX REPLACE "</body>.*$" "" html "${html}")
  string(REGEX REPLACE "href=\"(topics/)?([A-Za-z0-9_]+)\\.html\"" "href=\"#\\2\"" html "${html}")
  set(${out} "${html}" PARENT_SCOPE)
endfunction()

qx_help_body("${HELP_DIR}/contents.html" contents)
set(book "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Quendrix Help</title>\n")
string(APPEND book "<style>section { border-top: 1px solid #ccc; margin-top: 2em; }</style>\n")
string(APPEND book "</head><body>\n<section id=\"contents\">\n${contents}</section>\n")
qx_help_body("${HELP_DIR}/usinghelp.html" usinghelp)
string(APPEND book "<section id=\"usinghelp\">\n${usinghelp}</section>\n")
file(GLOB topics "${HELP_DIR}/topics/*.html")
list(SORT topics)
foreach(topic IN LISTS topics)
  get_filename_component(id "${topic}" NAME_WE)
  qx_help_body("${topic}" body)
  string(APPEND book "<section id=\"${id}\">\n${body}</section>\n")
endforeach()
string(APPEND book "</body></html>\n")
file(WRITE "${OUTPUT}.tmp" "${book}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
