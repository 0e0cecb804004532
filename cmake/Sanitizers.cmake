# Applies LANES_SANITIZE to everything built from here on.
if(LANES_SANITIZE)
  add_compile_options(-fsanitize=${LANES_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${LANES_SANITIZE})
endif()
