# Packs the page's WebAssembly: the linker embeds it in base64, which is
# larger than the program itself; here it is gzipped first, and the page
# unpacks it with the browser's own DecompressionStream (boot.js). The page
# then stays one offline file at about two thirds of its size.
# Usage: cmake -DPAGE=spektrolin.html -DWORK=folder -P pack_page_wasm.cmake
file(READ "${PAGE}" page)
set(prefix "wasmBinaryFile=\"data:application/octet-stream;base64,")
string(FIND "${page}" "${prefix}" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${PAGE}: no embedded WebAssembly to pack")
endif()
string(LENGTH "${prefix}" prefixLength)
math(EXPR first "${start} + ${prefixLength}")
string(SUBSTRING "${page}" ${first} -1 rest)
string(FIND "${rest}" "\"" length)
string(SUBSTRING "${rest}" 0 ${length} embedded)
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/program.b64" "${embedded}")
execute_process(COMMAND base64 -d "${WORK}/program.b64" OUTPUT_FILE "${WORK}/program.wasm" RESULT_VARIABLE decoded)
if(NOT decoded EQUAL 0)
  message(FATAL_ERROR "${PAGE}: the embedded WebAssembly is no base64")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/gzip_base64.cmake")
GzipBase64("${WORK}/program.wasm" "${PAGE}: the WebAssembly" packed)
string(SUBSTRING "${page}" 0 ${first} before)
math(EXPR after "${first} + ${length}")
string(SUBSTRING "${page}" ${after} -1 behind)
file(WRITE "${PAGE}" "${before}\";var spektrolinPackedWasm=\"${packed}${behind}")
