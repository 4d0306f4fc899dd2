# Every text the code marks for translation has a finished Russian one in the
# .ts: lupdate reads the code into a copy of the .ts (the file itself is left
# alone), and any message it leaves unfinished or empty is a text that would
# reach a window in English.  The same lupdate run as the vtconsole_lupdate
# target (translations/CMakeLists.txt): src/ui and app/DesktopMode.cpp.
#   cmake -DLUPDATE=... -DTS_FILE=... -DSOURCE_DIR=... -DWORK_DIR=... -P CheckTranslations.cmake
foreach(var LUPDATE TS_FILE SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(copy ${WORK_DIR}/check.ts)
file(COPY_FILE ${TS_FILE} ${copy})
execute_process(
  COMMAND ${LUPDATE} -silent -no-obsolete -locations none -I ${SOURCE_DIR}/src
          ${SOURCE_DIR}/src/ui ${SOURCE_DIR}/app/DesktopMode.cpp -ts ${copy}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${result}):\n${output}")
endif()

# lupdate's own complaints: a tr() in a class without Q_OBJECT is looked up
# in the wrong context at run time and would never be translated.
string(REGEX MATCHALL "[^\n]*(lacks Q_OBJECT|Cannot invoke tr|unknown namespace/class)[^\n]*" complaints "${output}")
if(complaints)
  string(REPLACE ";" "\n  " complaints "${complaints}")
  message(FATAL_ERROR "lupdate cannot place these texts:\n  ${complaints}")
endif()

file(READ ${copy} text)
string(REGEX MATCHALL "<message[^>]*>" messages "${text}")
list(LENGTH messages count)
if(count EQUAL 0)
  message(FATAL_ERROR "lupdate found no text at all in the code:\n${output}")
endif()

# One message per list entry: cut at the closing tags.
string(REPLACE "</message>" ";" pieces "${text}")
set(untranslated "")
foreach(piece IN LISTS pieces)
  if(NOT piece MATCHES "<source>([^<]*)</source>")
    continue()
  endif()
  set(source "${CMAKE_MATCH_1}")
  if(piece MATCHES "type=\"unfinished\"" OR piece MATCHES "<translation[^>]*/>"
     OR piece MATCHES "<translation[^>]*></translation>")
    string(APPEND untranslated "\n  ${source}")
  endif()
endforeach()
if(untranslated)
  message(FATAL_ERROR "texts without a finished translation in ${TS_FILE} "
                      "(cmake --build <build> --target vtconsole_lupdate, then translate them):${untranslated}")
endif()
message(STATUS "${count} texts, every one translated")
