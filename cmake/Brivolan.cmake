# Shared compile settings and the helpers every folder uses.
if(MSVC)
  message(FATAL_ERROR "Brivolan builds with g++/clang natively and mingw-w64 for Windows")
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
if(BRIVOLAN_WERROR)
  add_compile_options(-Werror)
endif()
if(BRIVOLAN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(BRIVOLAN_LIBFUZZER)
  # The fuzz tree instruments everything, not only the targets: the parsers' own memory
  # accesses are checked, their branches guide libFuzzer, and undefined behaviour stops
  # the run. The targets add libFuzzer itself (fuzz/CMakeLists.txt). -O1 keeps the
  # asserts of the Debug build and runs several times faster than -O0.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=address,undefined)
endif()
if(WIN32)
  # Windows API: the ANSI entry points (text is code-page text), no min/max macros.
  set(BRIVOLAN_WIN32_DEFINITIONS WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601 _WIN32_IE=0x0800)
  add_compile_definitions(${BRIVOLAN_WIN32_DEFINITIONS})
  # Every function and datum in a section of its own, so that the shipped programs'
  # links leave out what they never call (-Wl,--gc-sections in apps/).
  add_compile_options(-ffunction-sections -fdata-sections)
endif()

# Sources of one folder (recursively). New files are picked up at the next build.
function(brivolan_glob out dir)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  set(${out} ${_files} PARENT_SCOPE)
endfunction()

# One GoogleTest executable per subfolder of DIR (tests/core/<area>, tests/win/<area>).
# Native ones are discovered test by test; Windows ones run whole, once, under Wine.
function(brivolan_test_folders dir prefix)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB _subs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${dir}/*)
  foreach(sub IN LISTS _subs)
    if(NOT IS_DIRECTORY ${sub})
      continue()
    endif()
    get_filename_component(area ${sub} NAME)
    file(GLOB _srcs CONFIGURE_DEPENDS ${sub}/*.cpp)
    if(NOT _srcs)
      continue()
    endif()
    set(exe ${prefix}_${area}_tests)
    add_executable(${exe} ${_srcs})
    target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${exe} PRIVATE ${T_LIBS})
    if(WIN32)
      add_test(NAME ${exe} COMMAND ${exe} --gtest_brief=1)
      set_tests_properties(${exe} PROPERTIES TIMEOUT 300
        ENVIRONMENT "BRIVOLAN_SOURCE_DIR=${CMAKE_SOURCE_DIR};BRIVOLAN_ARTIFACTS=${CMAKE_BINARY_DIR}/artifacts;BRIVOLAN_DIST=${CMAKE_BINARY_DIR}/dist")
    else()
      gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "BRIVOLAN_SOURCE_DIR=${CMAKE_SOURCE_DIR};BRIVOLAN_ARTIFACTS=${CMAKE_BINARY_DIR}/artifacts")
    endif()
  endforeach()
endfunction()
