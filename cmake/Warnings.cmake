# Warnings are errors for everything we write; third-party headers come in as SYSTEM.
function(zephrak_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
        $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
        $<$<BOOL:${ZEPHRAK_WERROR}>:-Werror>)
endfunction()
