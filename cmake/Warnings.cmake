# Every target of the project calls lanarcade_warnings(target).
function(lanarcade_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                         -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference
                         -Wimplicit-fallthrough)
  if(LANARCADE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
