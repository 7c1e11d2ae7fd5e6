# Builds the page's two other forms beside it, for schools' servers and
# learning platforms:
#   spektrolin-web/       the web app: index.html (the page, with its
#                         manifest, icons and the service worker that keeps
#                         them for offline use);
#   spektrolin-scorm.zip  a SCORM 1.2 package: the page, which keeps the
#                         learner's series in the platform, and imsmanifest.xml;
#   spektrolin-scorm-vorhersage.zip  the same, starting with B hidden.
# Usage: cmake -DPAGE=spektrolin.html -DSOURCE_DIR=... -DOUTPUT_DIR=... -P page_folders.cmake

# The page with `insert` put just before its </head>.
function(PageWithHead insert result)
  string(FIND "${page}" "</head>" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no </head>")
  endif()
  string(SUBSTRING "${page}" 0 ${at} before)
  string(SUBSTRING "${page}" ${at} -1 after)
  set(${result} "${before}${insert}${after}" PARENT_SCOPE)
endfunction()

file(READ "${PAGE}" page)
file(SHA256 "${PAGE}" hash)
string(SUBSTRING "${hash}" 0 16 release)

set(web "${OUTPUT_DIR}/spektrolin-web")
file(REMOVE_RECURSE "${web}")
file(MAKE_DIRECTORY "${web}")
file(READ "${SOURCE_DIR}/packaging/web/head.html" head)
PageWithHead("${head}" webPage)
file(WRITE "${web}/index.html" "${webPage}")
file(READ "${SOURCE_DIR}/src/platform/page/offline.js" worker)
string(REPLACE "@RELEASE@" "${release}" worker "${worker}")
file(WRITE "${web}/offline.js" "${worker}")
file(COPY "${SOURCE_DIR}/packaging/web/manifest.webmanifest" "${SOURCE_DIR}/packaging/web/icon-180.png"
          "${SOURCE_DIR}/packaging/web/icon-192.png" "${SOURCE_DIR}/packaging/web/icon-512.png" DESTINATION "${web}")

# Two packages: the plain one, and one for "predict first" whose platform
# starts the page with B hidden (the item's parameters, which the platform
# puts after the page's address).
file(READ "${SOURCE_DIR}/src/platform/page/scorm.js" glue)
PageWithHead("<script>\n${glue}</script>\n" scormPage)
file(READ "${SOURCE_DIR}/packaging/scorm/imsmanifest.xml" manifest)
foreach(variant IN ITEMS scorm scorm-vorhersage)
  set(scorm "${OUTPUT_DIR}/spektrolin-${variant}")
  file(REMOVE_RECURSE "${scorm}")
  file(MAKE_DIRECTORY "${scorm}")
  file(WRITE "${scorm}/index.html" "${scormPage}")
  # (A regular expression, not a word that if() could take for a variable.)
  if(variant MATCHES "vorhersage$")
    string(REPLACE "isvisible=\"true\">" "isvisible=\"true\" parameters=\"?verdeckt=B\">" predicting "${manifest}")
    string(REPLACE "Messreihe zu B = b · G / g" "erst B vorhersagen, dann messen" predicting "${predicting}")
    file(WRITE "${scorm}/imsmanifest.xml" "${predicting}")
  else()
    file(WRITE "${scorm}/imsmanifest.xml" "${manifest}")
  endif()
  file(REMOVE "${OUTPUT_DIR}/spektrolin-${variant}.zip")
  # A fixed time in the entries: the same page gives the same package.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf ../spektrolin-${variant}.zip --format=zip
                          "--mtime=2026-01-01 00:00:00Z" imsmanifest.xml index.html
                  WORKING_DIRECTORY "${scorm}" RESULT_VARIABLE zipped)
  if(NOT zipped EQUAL 0)
    message(FATAL_ERROR "could not write spektrolin-${variant}.zip")
  endif()
endforeach()
