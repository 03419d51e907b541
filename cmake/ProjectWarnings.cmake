# One place that sets the warnings of every first-party target.
function(tessavo_set_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion -Wsuggest-override
    -Wnon-virtual-dtor -Wold-style-cast -Wpedantic)
  if(TESSAVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
