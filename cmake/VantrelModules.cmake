# One static library per source folder, one GoogleTest program per library.
# Sources are found by globbing the folder, so adding a class means adding its
# two files. A folder whose library is split into service sub-folders
# (RECURSE) takes those sub-folders too, but for those with a CMakeLists.txt;
# other sub-folders are libraries of their own.

# vantrel_sources(<out var> <RECURSE flag>): the folder's .cpp and .h files.
macro(vantrel_sources out recurse)
  if(${recurse})
    file(GLOB_RECURSE ${out} CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    # A sub-folder with a CMakeLists.txt of its own is a library of its own.
    file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(list ${own_lists})
      get_filename_component(own_dir ${list} DIRECTORY)
      list(FILTER ${out} EXCLUDE REGEX "^${own_dir}/")
    endforeach()
  else()
    file(GLOB ${out} CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
endmacro()

# vantrel_library(<name> [RECURSE] [DEPS <public deps>...] [PRIVATE_DEPS <deps>...])
function(vantrel_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  vantrel_sources(sources ARG_RECURSE)
  if(NOT sources MATCHES "\\.cpp")
    return()  # a folder whose first class is still to come
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# vantrel_tests(<library> [SERIAL] [RECURSE] [FOR <tested library>] [TIMEOUT <seconds>] [PROCESSORS <n>] [DEPS <extra deps>...])
# Builds test_<library> from the folder's sources and registers every test
# with CTest under the label <library>, headless; each test process makes home
# folders of its own (tests/support/ProcessHome.h).
# FOR: the tests of a folder named for what it proves rather than after a
# library (the end-to-end runs) link that library instead.
# SERIAL: the tests share a process-wide resource of the program (its log
# file, the single-instance lock), so they run one at a time.
# RECURSE: the tests sit in sub-folders by service, like their library.
# TIMEOUT: the limit of each test in seconds, 300 unless given (recorded game
# runs take longer in the sanitizers' build).
# PROCESSORS: the cores each test keeps busy (a recorded game run and the
# playbacks it starts beside itself), so that `ctest -j` runs no more of
# them at once than the machine holds; counted twice in the sanitizers' build.
function(vantrel_tests name)
  cmake_parse_arguments(ARG "SERIAL;RECURSE" "FOR;TIMEOUT;PROCESSORS" "DEPS" ${ARGN})
  if(NOT ARG_FOR)
    set(ARG_FOR ${name})
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(NOT ARG_PROCESSORS)
    set(ARG_PROCESSORS 1)
  elseif(VANTREL_SANITIZE)
    # A sanitized game process takes several times the memory and time:
    # half as many such tests at once.
    math(EXPR ARG_PROCESSORS "${ARG_PROCESSORS} * 2")
  endif()
  set(lock "")
  if(ARG_SERIAL)
    set(lock RESOURCE_LOCK test_${name}.serial)
  endif()
  vantrel_sources(sources ARG_RECURSE)
  if(NOT TARGET ${ARG_FOR} OR NOT sources MATCHES "\\.cpp")
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_FOR} ${ARG_DEPS} GTest::gtest GTest::gmock testsupport)
  if(NOT ARG_FOR STREQUAL "platform")
    target_link_libraries(test_${name} PRIVATE testprocesslog)
  endif()
  target_include_directories(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(test_${name} PRIVATE
    VANTREL_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    VANTREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      LABELS ${name}
      TIMEOUT ${ARG_TIMEOUT}
      PROCESSORS ${ARG_PROCESSORS}
      ${lock}
      FIXTURES_REQUIRED tree
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# vantrel_bench(<name> DEPS <libraries>...): bench_<name> from bench/<name>.cpp.
function(vantrel_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(bench_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
endfunction()
