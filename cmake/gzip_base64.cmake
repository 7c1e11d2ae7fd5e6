# The page carries its program and its script gzipped and in base64, for the
# browser's own DecompressionStream to unpack (src/platform/page/boot.js).
# GzipBase64(FILE WHAT OUT): FILE gzipped beside it (FILE.gz), its base64 in
# OUT; WHAT names it in the message when that fails.
function(GzipBase64 file what out)
  file(REMOVE "${file}.gz")
  execute_process(COMMAND gzip -9 -n -k "${file}" RESULT_VARIABLE zipped)
  execute_process(COMMAND base64 -w 0 "${file}.gz" OUTPUT_VARIABLE packed RESULT_VARIABLE encoded)
  if(NOT zipped EQUAL 0 OR NOT encoded EQUAL 0)
    message(FATAL_ERROR "${what} could not be packed")
  endif()
  set(${out} "${packed}" PARENT_SCOPE)
endfunction()
