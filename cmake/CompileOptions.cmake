# The options every target of the project compiles with, given per target by linking
# zuduzoze_compile_options, so that nothing leaks into a library found on the system.
add_library(zuduzoze_compile_options INTERFACE)
# The picture depends on single-precision results rounded after every operation:
# never let the compiler fuse a multiply and an add.
target_compile_options(zuduzoze_compile_options INTERFACE -Wall -Wextra -Wpedantic
                                                          -ffp-contract=off)
# The programs' bytes do not depend on where the tree was built: no folder of this machine in
# the debug information, and so the same build ID from any clone.
target_compile_options(zuduzoze_compile_options INTERFACE
                       -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                       -ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/)
if(ZUDUZOZE_WERROR)
  target_compile_options(zuduzoze_compile_options INTERFACE -Werror)
endif()
# The program's errors travel as exceptions, which emscripten ignores unless asked.
if(EMSCRIPTEN)
  target_compile_options(zuduzoze_compile_options INTERFACE -fexceptions)
endif()

# An executable of the project: its options, and nothing else implied.
function(zuduzoze_executable target)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE zuduzoze_compile_options)
endfunction()
