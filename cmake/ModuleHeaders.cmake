# Each library sees the headers of its own modules and, through what it links, of the layers
# below it, and nothing else: an include of a higher layer fails to build. The modules'
# folders are linked into one include root per library in the build tree.
#
# A library's INTERNAL_MODULES get a root of their own, which the library and whoever links
# <target>_internals see; whoever links only the library does not.
function(zuduzoze_module_root root modules out_sources)
    # Made afresh, so that a folder moved or made internal since the last configure leaves
    # no link behind that would still let its headers in.
    file(REMOVE_RECURSE ${root})
    set(sources)
    foreach(module ${modules})
        get_filename_component(parent ${root}/${module} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${module} ${root}/${module} SYMBOLIC)
        file(GLOB module_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${module}/*.cpp)
        list(FILTER module_sources EXCLUDE REGEX "/main\\.cpp$")
        list(APPEND sources ${module_sources})
    endforeach()
    set(${out_sources} ${sources} PARENT_SCOPE)
endfunction()

function(zuduzoze_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "MODULES;INTERNAL_MODULES;LINKS")
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    zuduzoze_module_root(${root} "${arg_MODULES}" sources)
    if(arg_INTERNAL_MODULES)
        set(internal_root ${PROJECT_BINARY_DIR}/include/${target}_internals)
        zuduzoze_module_root(${internal_root} "${arg_INTERNAL_MODULES}" internal_sources)
        list(APPEND sources ${internal_sources})
    endif()
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PRIVATE zuduzoze_compile_options)
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${arg_LINKS})
    if(arg_INTERNAL_MODULES)
        add_library(${target}_internals INTERFACE)
        target_include_directories(${target}_internals INTERFACE ${internal_root})
        target_link_libraries(${target}_internals INTERFACE ${target})
        target_include_directories(${target} PRIVATE ${internal_root})
    endif()
endfunction()
