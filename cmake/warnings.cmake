# Compiler settings shared by every target of the project.
add_library(bf_options INTERFACE)
target_compile_options(bf_options INTERFACE -Wall -Wextra -Werror)
if(BF_SANITIZE)
  target_compile_options(bf_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(bf_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# bf_library(NAME SOURCES... [DEPS ...]): one static library of a subsystem.
function(bf_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC bf_options ${ARG_DEPS})
endfunction()
