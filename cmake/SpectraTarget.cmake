# One warnings set for every target of ours, and a helper that makes a folder's library from the
# sources it holds, so that new files join their target without editing build files.

function(spectra_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
    $<$<BOOL:${SPECTRA_WERROR}>:-Werror>)
endfunction()

# spectra_library(name [DEPS targets...]) builds folder ${name}/ as library spectra_${name}.
function(spectra_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(spectra_${name} STATIC ${sources})
  target_include_directories(spectra_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(spectra_${name} PUBLIC ${ARG_DEPS})
  spectra_warnings(spectra_${name})
endfunction()

# spectra_test(folder [DEPS targets...]) builds tests/${folder}/*.cpp into one GoogleTest binary.
function(spectra_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  spectra_warnings(${target})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SPECTRA_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
endfunction()

# spectra_whole_program(program LIBRARIES targets...): in a release build the program is optimised
# across the libraries at link time: the rules core is many small calls between libraries, and the
# simulator's cost per turn is most of its time. With GCC the libraries keep their own code too, so
# that everything else links them as before; in the web build everything that links them is
# optimised so.
function(spectra_whole_program program)
  cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    return()
  endif()
  if(EMSCRIPTEN)
    set(program_flags -flto)
    set(library_flags -flto)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(program_flags -flto=auto)
    set(library_flags -flto=auto -ffat-lto-objects)
  else()
    return()
  endif()
  foreach(library IN LISTS ARG_LIBRARIES)
    target_compile_options(${library} PRIVATE ${library_flags})
  endforeach()
  target_compile_options(${program} PRIVATE ${program_flags})
  target_link_options(${program} PRIVATE ${program_flags})
endfunction()
