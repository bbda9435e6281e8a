# Reads every #include line of the program's sources and checks it against the allowed edges
# between folders below: a folder may include its own headers and what its row names (a folder,
# or one header of a folder). Run as: cmake -DSOURCE_DIR=<checkout> -P IncludeLayers.cmake
#
# This table is the one place where the layers' edges are written down; docs/architecture.md
# describes it and the libraries in the root CMakeLists.txt follow it.
cmake_minimum_required(VERSION 3.25)

set(client "data/fb")
set(data "data ${client}")
set(controls "ui ${data}")
set(reporting "reports/engine reports/export")
# What every feature may use of the shell: the session, the window registry and the main
# window's services.
set(shell_services "shell/Session.h shell/WindowRegistry.h shell/TfmMAINMENU.h shell/WaitPanel.h \
shell/MainStatusBar.h")
set(features "${controls} ${shell_services}")
set(workbook "import import/xls import/xlsx")

set(edges
  "data/fb|"
  "data|${client}"
  "ui|${data}"
  "reports/engine|${controls}"
  "reports/export|reports/engine ${controls}"
  "codetables|${features}"
  "enkadrering|${features}"
  "settings|${features}"
  "import|${workbook} ${features}"
  "import/xls|import"
  "import/xlsx|import"
  "import/fuzz|${workbook}"
  # Features that use another feature (the record card's badge dates and extra columns, the
  # deadline list's printing and the card it opens): kept, but no new ones.
  "recordcard|settings ${features}"
  "reports|${reporting} enkadrering recordcard/BadgeDates.h ${features}"
  "frister|${reporting} reports/ReportOutput.h recordcard settings ${features}"
  "shell|codetables recordcard reports frister import enkadrering settings ${features}"
  "dbopdat|ui/SizeRule.h ui/EndSignals.h ${data}"
  "tools|${data}"
  "cmake|")

# The Firebird client's own headers belong to data/fb alone: everything above it speaks DbError.

foreach(edge IN LISTS edges)
  string(REGEX MATCH "^[^|]+" folder "${edge}")
  string(REGEX REPLACE "^[^|]+[|]" "" targets "${edge}")
  separate_arguments(allowed_${folder} UNIX_COMMAND "${targets}")
  list(APPEND folders ${folder})
endforeach()

set(failures "")
foreach(top IN ITEMS cmake codetables data dbopdat enkadrering frister import recordcard reports
                     settings shell tools ui)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${top}/*.cpp
                                                   ${SOURCE_DIR}/${top}/*.h)
  foreach(source IN LISTS sources)
    get_filename_component(folder ${source} DIRECTORY)
    if(NOT folder IN_LIST folders)
      string(APPEND failures "${source}: its folder ${folder} has no row in the table\n")
      continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*<(ibase\\.h|firebird/.*)>"
         AND NOT folder STREQUAL client)
        string(APPEND failures "${source}: includes <${CMAKE_MATCH_1}> outside ${client}\n")
      endif()
      if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        continue()
      endif()
      set(header ${CMAKE_MATCH_1})
      get_filename_component(header_folder ${header} DIRECTORY)
      if(header_folder STREQUAL "" OR header_folder STREQUAL folder)
        continue()
      endif()
      if(NOT header_folder IN_LIST allowed_${folder} AND NOT header IN_LIST allowed_${folder})
        string(APPEND failures "${source}: includes \"${header}\", which ${folder} may not use\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes across the layers:\n${failures}")
endif()
