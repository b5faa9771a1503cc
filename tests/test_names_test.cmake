# The names ctest gives the test cases are the same in every run: `ctest -R NAME` finds
# a case again and a history of failures follows it. A name with the bytes of a printed
# value (addresses among them) is new each run; a name holds only letters, digits and
# the separators / . _ -.
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N WORKING_DIRECTORY ${BUILD} OUTPUT_VARIABLE listing
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ctest -N failed")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(bad "")
foreach(line ${lines})
  if(line MATCHES "^ *Test +#[0-9]+: (.*)$")
    set(name "${CMAKE_MATCH_1}")
    if(NOT name MATCHES "^[A-Za-z0-9_./-]+$")
      string(APPEND bad "\n  ${name}")
    endif()
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "test names that change from run to run or that ctest -R cannot take:${bad}")
endif()
