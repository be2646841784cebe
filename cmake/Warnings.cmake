# Warnings are errors for everything we write; third-party headers come in as SYSTEM.
function(zephrak_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
        $<$<BOOL:${ZEPHRAK_WERROR}>:-Werror>)
endfunction()
