# Compiler settings shared by every target of the project.
add_library(bf_options INTERFACE)
target_compile_options(bf_options INTERFACE -Wall -Wextra)
# Warnings are errors only where the project's own scripts ask for it (scripts/test, and so CI):
# a packager's or player's compiler may warn where ours does not.
if(BF_WERROR)
  target_compile_options(bf_options INTERFACE -Werror)
endif()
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
