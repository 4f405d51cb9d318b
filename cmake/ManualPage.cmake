# Writes the game's manual page (section 6) from what `spectra --help` prints, so that the page
# never tells another story than the program. Run as a script:
#   cmake -DCOMMAND=spectra -DVERSION=0.1 -DSUMMARY=... -DDESCRIPTION=... -DOUTPUT=spectra.6 -P ManualPage.cmake
# The help's shape: "usage:" and the lines under it are the synopsis; "  --name ARG   text" starts an
# option, deeper-indented lines go on with it; other two-space lines before the first option are
# the description, and after the options each is a paragraph of notes.
cmake_minimum_required(VERSION 3.25)
foreach(input COMMAND VERSION SUMMARY DESCRIPTION OUTPUT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "ManualPage.cmake: ${input} is not given")
  endif()
endforeach()

execute_process(COMMAND ${COMMAND} --help OUTPUT_VARIABLE help RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT help MATCHES "^usage: ")
  message(FATAL_ERROR "ManualPage.cmake: ${COMMAND} --help failed (${status}): ${errors}")
endif()

# Text as roff reads it: backslashes escaped, dashes as the minus an option is typed with, and no
# line that roff would take for a request.
function(roff_text out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Brackets would group a list's elements: hide them while the help is a list of lines.
string(REPLACE "[" "<open>" help "${help}")
string(REPLACE "]" "<close>" help "${help}")
string(REPLACE ";" "<semicolon>" help "${help}")
string(REGEX REPLACE "\n$" "" help "${help}")
string(REPLACE "\n" ";" lines "${help}")

set(synopsis "")
set(description "")
set(options "")
set(notes "")
set(part "synopsis")
foreach(line IN LISTS lines)
  string(REPLACE "<open>" "[" line "${line}")
  string(REPLACE "<close>" "]" line "${line}")
  string(REPLACE "<semicolon>" ";" line "${line}")
  if("${part}" STREQUAL "synopsis" AND NOT line MATCHES "^  [^ ]")
    string(REGEX REPLACE "^usage: " "" line "${line}")
    string(STRIP "${line}" line)
    roff_text(line "${line}")
    string(APPEND synopsis "${line}\n")
    continue()
  endif()
  if(line MATCHES "^  (-[^ ]*( [^ ]+)*)(  +(.*))?$")
    set(part "options")
    roff_text(name "${CMAKE_MATCH_1}")
    roff_text(text "${CMAKE_MATCH_4}")
    string(APPEND options ".TP\n.B ${name}\n${text}\n")
  elseif(line MATCHES "^   +(.*)$")
    roff_text(text "${CMAKE_MATCH_1}")
    if("${part}" STREQUAL "options")
      string(APPEND options "${text}\n")
    elseif("${part}" STREQUAL "notes")
      string(APPEND notes "${text}\n")
    else()
      string(APPEND description "${text}\n")
    endif()
  elseif(line MATCHES "^  (.*)$")
    roff_text(text "${CMAKE_MATCH_1}")
    if("${part}" STREQUAL "synopsis" OR "${part}" STREQUAL "description")
      set(part "description")
      string(APPEND description "${text}\n")
    else()
      set(part "notes")
      string(APPEND notes ".PP\n${text}\n")
    endif()
  endif()
endforeach()

roff_text(summary "${SUMMARY}")
roff_text(about "${DESCRIPTION}")
set(page ".TH SPECTRA 6 \"\" \"spectra ${VERSION}\" \"Games\"
.SH NAME
spectra \\- ${summary}
.SH SYNOPSIS
.nf
${synopsis}.fi
.SH DESCRIPTION
${about}
.PP
${description}.SH OPTIONS
${options}")
if(notes)
  string(APPEND page ".SH NOTES\n${notes}")
endif()
file(WRITE "${OUTPUT}" "${page}")
