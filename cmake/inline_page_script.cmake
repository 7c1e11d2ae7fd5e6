# Puts a script into the page's shell, in place of the comment that marks its
# place, so that the page stays one file that works offline; the shell's own
# comments and indentation, which no browser needs, are left out.
# Usage: cmake -DSHELL=in.html -DSCRIPT=script.js -DMARK=name -DOUTPUT=out.html -P inline_page_script.cmake
file(READ "${SHELL}" shell)
file(READ "${SCRIPT}" script)
set(mark "<!-- ${MARK} -->")
string(FIND "${shell}" "${mark}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SHELL} has no ${mark}")
endif()
string(FIND "${script}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} would end its own script element")
endif()
set(place "@SPEKTROLIN_PAGE_SCRIPT@")
string(REPLACE "${mark}" "${place}" shell "${shell}")
string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" shell "${shell}")
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" shell "${shell}")
string(REGEX REPLACE "\n[ \t]+" "\n" shell "${shell}")
string(REGEX REPLACE "\n\n+" "\n" shell "${shell}")
string(REPLACE "${place}" "<script>\n${script}</script>" shell "${shell}")
file(WRITE "${OUTPUT}" "${shell}")
