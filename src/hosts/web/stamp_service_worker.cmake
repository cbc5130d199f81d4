# Writes the page's service worker from its template: the list of the site's files (every
# file of the folder but the worker) and a version that changes whenever any of their bytes
# do, so that the browser sees a new version as a changed worker.
#   cmake -DPAGE_DIR=<the site> -DTEMPLATE=<service-worker.js> -P stamp_service_worker.cmake
file(GLOB names RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*)
list(REMOVE_ITEM names service-worker.js)
list(SORT names)
set(digests "")
foreach(name ${names})
  file(SHA256 ${PAGE_DIR}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 ZUDUZOZE_PAGE_VERSION)
list(JOIN names " " ZUDUZOZE_PAGE_FILES)
configure_file(${TEMPLATE} ${PAGE_DIR}/service-worker.js @ONLY)
