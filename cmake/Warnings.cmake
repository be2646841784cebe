# The warnings we hold our own code to; third-party headers come in as SYSTEM. They are errors
# when ZEPHRAK_WERROR is on (CI turns it on for every build it makes).
function(zephrak_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
        $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
        $<$<BOOL:${ZEPHRAK_WERROR}>:-Werror>)
    # GCC 12 at -O3 (Release) warns -Wrestrict inside libstdc++'s own string code wherever a
    # test builds "(" + std::to_string(n) + ...: the optimiser loses track of the lengths and
    # sees a copy overlap no run can make (GCC bug 105329, gone in GCC 13). Only the tests
    # build strings that way, so only they, only in Release and only on GCC 12 go without it.
    get_target_property(source_dir ${target} SOURCE_DIR)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
       AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13 AND source_dir MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)")
        target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-restrict>)
    endif()
endfunction()
