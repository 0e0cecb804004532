# Warnings every target of the project compiles with; errors when LANES_WERROR is on.
add_library(lanes_warnings INTERFACE)
target_compile_options(lanes_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-align -Wformat=2 -Wimplicit-fallthrough
  $<$<BOOL:${LANES_WERROR}>:-Werror>)
