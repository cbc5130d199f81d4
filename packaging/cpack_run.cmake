# Read by cpack as it starts.

# Without dpkg-shlibdeps cpack only warns and builds a package with no dependencies, which
# installs cleanly and then cannot start.
if(CPACK_GENERATOR STREQUAL "DEB")
  # Only a program that may be run counts.
  cmake_policy(SET CMP0109 NEW)
  find_program(ZUDUZOZE_SHLIBDEPS dpkg-shlibdeps)
  find_program(ZUDUZOZE_FILE file)
  if(NOT ZUDUZOZE_SHLIBDEPS OR NOT ZUDUZOZE_FILE)
    message(FATAL_ERROR "the package's dependencies need dpkg-shlibdeps and file: "
                        "apt-get install dpkg-dev file (scripts/package installs them)")
  endif()
endif()

# Every time stamp in the package is the commit's, so two packages of one commit are the
# same bytes. A release tarball has no history, but its files carry the commit's time.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${CPACK_ZUDUZOZE_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_result ERROR_QUIET)
  if(NOT git_result EQUAL 0 OR commit_time STREQUAL "")
    file(TIMESTAMP ${CPACK_ZUDUZOZE_SOURCE_DIR}/CMakeLists.txt commit_time "%s" UTC)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
endif()
