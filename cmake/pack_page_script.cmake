# Packs the page's script: the bundle of its modules gzipped and in base64,
# as spektrolinPackedScript, before the boot script that unpacks and runs it
# (src/platform/page/boot.js). A third of the script's size in the page.
# Usage: cmake -DMAIN=main.js -DBOOT=boot.js -DOUTPUT=script.js -P pack_page_script.cmake
include("${CMAKE_CURRENT_LIST_DIR}/gzip_base64.cmake")
GzipBase64("${MAIN}" "${MAIN}: the page's script" packed)
file(READ "${BOOT}" boot)
file(WRITE "${OUTPUT}" "var spektrolinPackedScript=\"${packed}\";\n${boot}")
