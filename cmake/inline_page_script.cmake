# Puts a library's script into the page's shell, in place of the comment that
# marks its place, so that the page stays one file that works offline.
# Usage: cmake -DSHELL=in.html -DSCRIPT=library.js -DMARK=name -DOUTPUT=out.html -P inline_page_script.cmake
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
string(REPLACE "${mark}" "<script>\n${script}</script>" shell "${shell}")
file(WRITE "${OUTPUT}" "${shell}")
