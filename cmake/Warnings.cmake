# Project-wide compile flags: warnings, sanitizers. Applied through the interface
# target dichroma_flags so third-party code is not affected.
add_library(dichroma_flags INTERFACE)
target_compile_options(dichroma_flags INTERFACE -Wall -Wextra)
if(DICHROMA_WERROR)
  target_compile_options(dichroma_flags INTERFACE -Werror)
endif()
if(DICHROMA_SANITIZE)
  target_compile_options(dichroma_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(dichroma_flags INTERFACE -fsanitize=address,undefined)
endif()
# Content folder, known at build time so tests and the binary find data without flags.
target_compile_definitions(dichroma_flags INTERFACE DICHROMA_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
  DICHROMA_VERSION="${PROJECT_VERSION}")
