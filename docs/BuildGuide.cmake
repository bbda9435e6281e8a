# Turns the user guide's Markdown pages into HTML pages and copies the window pictures they
# show from the gallery beside them. Run with cmake -P and
#   CMARK_GFM  the converter
#   SOURCE     docs/brugervejledning (the pages, side.html.in, stil.css)
#   GALLERY    the gallery's pictures at the normal font
#   OUTPUT     the guide's folder in the build tree
file(MAKE_DIRECTORY ${OUTPUT}/billeder)
file(COPY ${SOURCE}/stil.css DESTINATION ${OUTPUT})
file(GLOB pages ${SOURCE}/*.md)
foreach(page IN LISTS pages)
  get_filename_component(name ${page} NAME_WE)
  file(READ ${page} markdown)
  string(REGEX MATCH "^# ([^\n]*)" heading "${markdown}")
  set(title "${CMAKE_MATCH_1}")
  execute_process(COMMAND ${CMARK_GFM} --extension table --to html ${page}
                  OUTPUT_VARIABLE body RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${CMARK_GFM} could not convert ${page}")
  endif()
  # Pages link to each other's Markdown files, so that the links also work in the source tree.
  string(REGEX REPLACE "href=\"([^\":#]+)\\.md" "href=\"\\1.html" body "${body}")
  # A page's pictures are named in the Markdown as billeder/<gallery picture>.png.
  string(REGEX MATCHALL "\\(billeder/[^)]+\\.png\\)" pictures "${markdown}")
  foreach(picture IN LISTS pictures)
    string(REGEX REPLACE "^\\(billeder/(.*)\\)$" "\\1" picture "${picture}")
    if(NOT EXISTS ${GALLERY}/${picture})
      message(FATAL_ERROR "${page}: the window gallery made no picture ${picture}")
    endif()
    file(COPY ${GALLERY}/${picture} DESTINATION ${OUTPUT}/billeder)
  endforeach()
  if(name STREQUAL "index")
    set(navigation "")
  else()
    set(navigation "<nav><a href=\"index.html\">Brugervejledning til Mandrol</a></nav>")
  endif()
  configure_file(${SOURCE}/side.html.in ${OUTPUT}/${name}.html @ONLY)
endforeach()
