# The library compiled to WebAssembly for the browser page (web/): configured
# by `emcmake cmake` (scripts/web build), included from the top-level list
# instead of everything else.
#
# The browser build has no downloads, threads, terminal or plug-ins: the page
# passes rates in, JavaScript's RegExp stands in for PCRE2 (text/regex_js.cpp)
# and the browser's Intl for the zone plug-in (tz/intl_zone_rules.cpp). The
# header-only libraries come from the host's Debian packages, each folder on
# its own: the whole of /usr/include would bring the host's C library with it.

option(RAVIX_WERROR "Treat compiler warnings as errors" OFF)
# Pragmas name GCC warnings clang does not have.
set(RAVIX_WARNINGS -Wall -Wextra -Wno-unknown-warning-option)
if(RAVIX_WERROR)
  list(APPEND RAVIX_WARNINGS -Werror)
endif()

set(RAVIX_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${RAVIX_HOST_INCLUDE})
foreach(dir date nlohmann spdlog fmt)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} missing: scripts/setup installs the development packages")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${RAVIX_HOST_INCLUDE}/${dir} SYMBOLIC)
endforeach()

# The linker runs JavaScript tools of Debian's emscripten, which need
# Debian's node modules (acorn).
set(RAVIX_NODE_PATH "/usr/share/nodejs:/usr/lib/nodejs")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=${RAVIX_NODE_PATH}")

file(GLOB_RECURSE RAVIX_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/lib/src/*.cpp)
# Native-only parts: PCRE2, the plug-in loader's ELF reader, the downloads
# and the engine that runs them on threads.
list(FILTER RAVIX_SOURCES EXCLUDE REGEX "/lib/src/(engine|remote)/")
list(REMOVE_ITEM RAVIX_SOURCES
  ${CMAKE_SOURCE_DIR}/lib/src/text/regex.cpp
  ${CMAKE_SOURCE_DIR}/lib/src/tz/elf_exports.cpp)

set(RAVIX_EN_STRINGS ${CMAKE_SOURCE_DIR}/lib/data/en.strings)
set(RAVIX_EN_STRINGS_CPP ${CMAKE_BINARY_DIR}/generated/en_strings.cpp)
add_custom_command(
  OUTPUT ${RAVIX_EN_STRINGS_CPP}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${RAVIX_EN_STRINGS} -DOUTPUT=${RAVIX_EN_STRINGS_CPP}
          -P ${CMAKE_SOURCE_DIR}/lib/embed.cmake
  DEPENDS ${RAVIX_EN_STRINGS} ${CMAKE_SOURCE_DIR}/lib/embed.cmake
  COMMENT "Embedding en.strings")

# emscripten 3.1.6's libc++ lacks a few C++17/20 library functions.
set(RAVIX_WASM_FLAGS -include ${CMAKE_SOURCE_DIR}/cmake/wasm/compat.h)
# Exceptions are thrown but not caught: emscripten 3.1.6 catches them only
# through JavaScript, with a call out of WebAssembly around every call that
# may throw: a third of a line's time went to those calls. Nothing the
# library throws is part of an answer: rates documents are read without
# exceptions, and what remains (out of memory, a broken invariant) stops the
# computation with a JavaScript exception, which the page reports as an
# internal failure before it starts a fresh module. Together with -O2 in
# place of -O3 this took the module from 647 to 567 KB gzipped.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

add_library(ravix_core OBJECT ${RAVIX_SOURCES} ${RAVIX_EN_STRINGS_CPP})
target_include_directories(ravix_core
  PUBLIC ${CMAKE_SOURCE_DIR}/lib/include
  PRIVATE ${CMAKE_SOURCE_DIR}/lib/src)
target_include_directories(ravix_core SYSTEM PUBLIC ${RAVIX_HOST_INCLUDE})
target_compile_options(ravix_core PRIVATE ${RAVIX_WARNINGS} ${RAVIX_WASM_FLAGS})
# spdlog and fmt from their headers alone; the date library without its
# zone database (the browser's Intl has the zones).
target_compile_definitions(ravix_core PUBLIC SPDLOG_HEADER_ONLY FMT_HEADER_ONLY SPDLOG_NO_THREAD_ID)
target_compile_definitions(ravix_core PRIVATE
  RAVIX_DEFAULT_RATES_URL="" RAVIX_DEFAULT_CRYPTO_URL="" RAVIX_DEFAULT_LOCALES_URL="")

# The stack is the native one's 8 MiB and more: a line's evaluation depth is
# bounded by a count, not by the stack's size, and frames are larger here.
set(RAVIX_WASM_LINK -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=16777216 -sINITIAL_MEMORY=50331648)

# The tables the native build prepares with a program of its own: here the
# same program, compiled to WebAssembly, runs in node with the real file
# system.
# (Linking the object library brings its objects.)
add_executable(ravix_prepare_tables ${CMAKE_SOURCE_DIR}/lib/tools/prepare_tables.cpp)
target_include_directories(ravix_prepare_tables PRIVATE ${CMAKE_SOURCE_DIR}/lib/src)
target_compile_options(ravix_prepare_tables PRIVATE ${RAVIX_WASM_FLAGS})
target_link_libraries(ravix_prepare_tables PRIVATE ravix_core)
target_link_options(ravix_prepare_tables PRIVATE ${RAVIX_WASM_LINK} -sNODERAWFS=1 -sENVIRONMENT=node)
set(RAVIX_PREPARED_CPP
  ${CMAKE_BINARY_DIR}/generated/prepared_catalogue_data.cpp
  ${CMAKE_BINARY_DIR}/generated/prepared_vocabulary_data.cpp
  ${CMAKE_BINARY_DIR}/generated/prepared_zone_index_data.cpp
  ${CMAKE_BINARY_DIR}/generated/prepared_currency_words_data.cpp
  ${CMAKE_BINARY_DIR}/generated/prepared_words_data.cpp)
find_program(RAVIX_NODE NAMES node nodejs REQUIRED)
add_custom_command(
  OUTPUT ${RAVIX_PREPARED_CPP}
  COMMAND ${RAVIX_NODE} --no-experimental-fetch $<TARGET_FILE:ravix_prepare_tables> ${RAVIX_PREPARED_CPP}
  DEPENDS ravix_prepare_tables
  COMMENT "Preparing the built-in tables")

# The zone and link lines of the host's zone index: the names and links the
# catalogue reads, embedded where the native build finds them. The rules
# themselves come from the browser.
set(RAVIX_ZONE_INDEX ${CMAKE_BINARY_DIR}/generated/tzdata.zi)
add_custom_command(
  OUTPUT ${RAVIX_ZONE_INDEX}
  COMMAND ${CMAKE_COMMAND} -DINPUT=/usr/share/zoneinfo/tzdata.zi -DOUTPUT=${RAVIX_ZONE_INDEX}
          -P ${CMAKE_SOURCE_DIR}/cmake/wasm/zone_index.cmake
  DEPENDS /usr/share/zoneinfo/tzdata.zi ${CMAKE_SOURCE_DIR}/cmake/wasm/zone_index.cmake
  COMMENT "Embedding the zone names")

# The page's module: the library and its JavaScript interface.
set(RAVIX_WEB_OUT ${CMAKE_BINARY_DIR}/web CACHE PATH "Where the page is put together")
# The command line's JSON printer writes the answers, so that they are
# byte for byte those of `ravix-cli --json`.
add_executable(ravix_web ${CMAKE_SOURCE_DIR}/web/src/ravix_web.cpp
  ${CMAKE_SOURCE_DIR}/cli/answer_printer.cpp ${CMAKE_SOURCE_DIR}/cli/json_writer.cpp ${CMAKE_SOURCE_DIR}/cli/output.cpp
  ${RAVIX_PREPARED_CPP})
target_include_directories(ravix_web PRIVATE ${CMAKE_SOURCE_DIR}/lib/src ${CMAKE_SOURCE_DIR}/cli)
target_compile_options(ravix_web PRIVATE ${RAVIX_WARNINGS} ${RAVIX_WASM_FLAGS})
target_link_libraries(ravix_web PRIVATE ravix_core)
set_target_properties(ravix_web PROPERTIES OUTPUT_NAME ravix SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${RAVIX_WEB_OUT})
target_link_options(ravix_web PRIVATE ${RAVIX_WASM_LINK}
  -sMODULARIZE=1 -sEXPORT_NAME=createRavix -sENVIRONMENT=web,node
  -sEXPORTED_FUNCTIONS=_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8
  --js-library ${CMAKE_SOURCE_DIR}/web/src/clock.js
  --embed-file ${RAVIX_ZONE_INDEX}@/usr/share/zoneinfo/tzdata.zi)
set_property(TARGET ravix_web APPEND PROPERTY LINK_DEPENDS
  ${RAVIX_ZONE_INDEX} ${CMAKE_SOURCE_DIR}/web/src/clock.js)
add_custom_target(ravix_zone_index DEPENDS ${RAVIX_ZONE_INDEX})
add_dependencies(ravix_web ravix_zone_index)

# The static files beside the module.
file(GLOB RAVIX_WEB_STATIC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.css
     ${CMAKE_SOURCE_DIR}/web/*.js)
add_custom_target(ravix_web_static ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RAVIX_WEB_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${RAVIX_WEB_STATIC} ${RAVIX_WEB_OUT}
  DEPENDS ${RAVIX_WEB_STATIC}
  COMMENT "Copying the page")
