# Packs the page's script: the bundle of its modules gzipped and in base64,
# as spektrolinPackedScript, before the boot script that unpacks and runs it
# (src/platform/page/boot.js). A third of the script's size in the page.
# Usage: cmake -DMAIN=main.js -DBOOT=boot.js -DOUTPUT=script.js -P pack_page_script.cmake
file(REMOVE "${MAIN}.gz")
execute_process(COMMAND gzip -9 -n -k "${MAIN}" RESULT_VARIABLE zipped)
execute_process(COMMAND base64 -w 0 "${MAIN}.gz" OUTPUT_VARIABLE packed RESULT_VARIABLE encoded)
if(NOT zipped EQUAL 0 OR NOT encoded EQUAL 0)
  message(FATAL_ERROR "${MAIN}: the page's script could not be packed")
endif()
file(READ "${BOOT}" boot)
file(WRITE "${OUTPUT}" "var spektrolinPackedScript=\"${packed}\";\n${boot}")
