# Each library sees the headers of its own modules and, through what it links, of the layers
# below it, and nothing else: an include of a higher layer fails to build. The modules'
# folders are linked into one include root per library in the build tree.
function(zuduzoze_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "MODULES;LINKS")
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    set(sources)
    foreach(module ${arg_MODULES})
        get_filename_component(parent ${root}/${module} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${module} ${root}/${module} SYMBOLIC)
        file(GLOB module_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${module}/*.cpp)
        list(FILTER module_sources EXCLUDE REGEX "/main\\.cpp$")
        list(APPEND sources ${module_sources})
    endforeach()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${arg_LINKS})
endfunction()
