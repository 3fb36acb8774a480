# Shared build settings and helpers for the layer libraries.

function(quill_common_flags)
  add_compile_options(-Wall -Wextra -Wno-unused-parameter)
  # Every layer is built position-independent (the tests and benchmarks share it as one library).
  # Nothing relies on replacing one of our functions from outside, so let the compiler inline and
  # call them directly instead of through the interposable symbol.
  add_compile_options(-fno-semantic-interposition)
  if(QUILL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
  endif()
  if(QUILL_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
  endif()
  if(QUILL_LTO)
    if(QUILL_SANITIZE OR QUILL_TSAN)
      message(FATAL_ERROR "QUILL_LTO is for the optimised builds: the sanitizer builds leave it off")
    endif()
    # The objects hold only the compiler's intermediate form; the code is made at the link.
    add_compile_options(-flto -fno-fat-lto-objects)
    add_link_options(-flto=${QUILL_LTO_JOBS})
  endif()
endfunction()

macro(quill_find_dependencies)
  find_package(PkgConfig REQUIRED)
  find_package(Threads REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(GLES2 REQUIRED IMPORTED_TARGET glesv2)
  pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
  pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
  pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
  pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
  pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
  pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
  pkg_check_modules(XML2 REQUIRED IMPORTED_TARGET libxml-2.0)
  pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
  pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
  find_package(JPEG REQUIRED)
  if(NOT QUILL_SANITIZE AND NOT QUILL_TSAN)
    find_package(mimalloc 2.0 REQUIRED)
  endif()
  find_library(BOX2D_LIBRARY box2d REQUIRED)
  find_path(BOX2D_INCLUDE_DIR box2d/box2d.h REQUIRED)
  add_library(quill_box2d INTERFACE)
  target_link_libraries(quill_box2d INTERFACE ${BOX2D_LIBRARY})
  target_include_directories(quill_box2d SYSTEM INTERFACE ${BOX2D_INCLUDE_DIR})
endmacro()

# quill_layer(NAME DIR [EXCLUDE files...]) : an object library of every .cpp below DIR.
function(quill_layer name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  foreach(ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${ex})
  endforeach()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# Links every layer's objects (and their dependencies) into an executable.
function(quill_link_layers target)
  foreach(layer Engine Platform Game App)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${layer}>)
    target_link_libraries(${target} PRIVATE ${layer})
  endforeach()
  quill_link_allocator(${target})
endfunction()

# The game and its benchmarks allocate through mimalloc: a streamed segment makes and frees
# thousands of small objects in one step, and glibc's allocator spent a third of that step's
# instructions. Sanitizer builds keep the sanitizers' own allocator.
function(quill_link_allocator target)
  if(QUILL_SANITIZE OR QUILL_TSAN)
    return()
  endif()
  # Linked first and kept, so that its malloc and free are the ones the program's calls bind to.
  target_link_libraries(${target} PRIVATE -Wl,--push-state,--no-as-needed mimalloc -Wl,--pop-state)
  # Its options, set as the program starts (App/AllocatorOptions.cpp).
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/App/AllocatorOptions.cpp)
endfunction()

# The test and benchmark programs share one library of every layer instead of each carrying
# its own copy: a sanitizer build of the layers is large, and thirty copies of it filled the
# disk. A shared library keeps every object, so self-registering kinds are still all there.
function(quill_add_shared_layers)
  add_library(quill_layers SHARED)
  # Linking an object library directly puts its objects in; dependents get only its usage.
  target_link_libraries(quill_layers PUBLIC Engine Platform Game App)
  set_target_properties(quill_layers PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

function(quill_link_shared_layers target)
  target_link_libraries(${target} PRIVATE quill_layers)
endfunction()
