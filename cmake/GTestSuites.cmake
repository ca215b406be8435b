# Included by CTest before it runs the tests (see morvane_tests in Layers.cmake), with
# SUITES_EXECUTABLE, SUITES_WORKING_DIRECTORY, SUITES_PROPERTIES, SUITES_EACH_CASE and
# SUITES_CTEST_FILE set. Registers one test per GoogleTest suite of the program, which
# runs the suite's cases in one process, and one test per case for the suites named in
# SUITES_EACH_CASE (those whose cases take long). Starting a sanitized test program
# costs more than most of its cases, so a suite shares one. The registrations are kept
# in SUITES_CTEST_FILE until the program or this configuration changes.

if(NOT EXISTS "${SUITES_EXECUTABLE}")
  get_filename_component(program "${SUITES_EXECUTABLE}" NAME)
  add_test(${program}_NOT_BUILT ${program}_NOT_BUILT)
  return()
endif()

if(NOT EXISTS "${SUITES_CTEST_FILE}" OR
   NOT "${SUITES_CTEST_FILE}" IS_NEWER_THAN "${SUITES_EXECUTABLE}" OR
   NOT "${SUITES_CTEST_FILE}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}" OR
   NOT "${SUITES_CTEST_FILE}" IS_NEWER_THAN "${SUITES_INCLUDE_FILE}")
  execute_process(COMMAND "${SUITES_EXECUTABLE}" --gtest_list_tests
                  WORKING_DIRECTORY "${SUITES_WORKING_DIRECTORY}"
                  OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${SUITES_EXECUTABLE} failed (${result}):\n${listing}")
  endif()

  set(properties "")
  set(pairs WORKING_DIRECTORY "${SUITES_WORKING_DIRECTORY}" ${SUITES_PROPERTIES})
  foreach(item IN LISTS pairs)
    string(APPEND properties " [==[${item}]==]")
  endforeach()
  set(registrations "")
  # Lines: "Suite." then its cases indented by two spaces; either may carry a comment
  # after "  #" (the type or value of a parameterised test).
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "  #.*" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      list(FIND SUITES_EACH_CASE "${suite}" found)
      if(found GREATER -1)
        set(each_case TRUE)
      else()
        set(each_case FALSE)
        string(APPEND registrations "add_test([==[${suite}]==] \"${SUITES_EXECUTABLE}\" [==[--gtest_filter=${suite}.*]==])\n"
                                    "set_tests_properties([==[${suite}]==] PROPERTIES${properties})\n")
      endif()
    elseif(each_case AND line MATCHES "^  ([^ ]+)$")
      set(test "${suite}.${CMAKE_MATCH_1}")
      string(APPEND registrations "add_test([==[${test}]==] \"${SUITES_EXECUTABLE}\" [==[--gtest_filter=${test}]==])\n"
                                  "set_tests_properties([==[${test}]==] PROPERTIES${properties})\n")
    endif()
  endforeach()
  file(WRITE "${SUITES_CTEST_FILE}" "${registrations}")
endif()
include("${SUITES_CTEST_FILE}")
