# Every target of the project calls lanarcade_warnings(target). -Wnull-dereference is left out:
# at -O2 g++ 12 reports it inside the standard library for code that is fine.
function(lanarcade_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                         -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
  if(LANARCADE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
