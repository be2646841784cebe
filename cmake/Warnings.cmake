# The warnings we hold our own code to; third-party headers come in as SYSTEM. They are errors
# when ZEPHRAK_WERROR is on (CI turns it on for every build it makes).
function(zephrak_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
        $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
        $<$<BOOL:${ZEPHRAK_WERROR}>:-Werror>)
    # GCC 12 at -O3 (Release) warns -Wrestrict inside libstdc++'s own string code where a
    # test builds text as "(" + std::to_string(n) + ...: the inlined copies lose track of the
    # lengths and report an overlap that no run can make, a known false positive of GCC 12.
    # Only test code trips it, so only the tests, only in Release and only on GCC 12 go
    # without the warning; every other target and compiler keeps it.
    get_target_property(source_dir ${target} SOURCE_DIR)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
       AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13 AND source_dir MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)")
        target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-restrict>)
    endif()
endfunction()
