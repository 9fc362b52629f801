# Compiles the Java host and runs it against the library. The host checks what
# it can see from Java; the line the bridge writes to standard output for a
# host without ErrorHandler is checked here.
file(REMOVE_RECURSE "${CLASSES}")
file(MAKE_DIRECTORY "${CLASSES}")
execute_process(COMMAND "${JAVAC}" -encoding UTF-8 -d "${CLASSES}" "${INTERFACE_SOURCE}" "${HOST_SOURCE}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "javac failed (${rc}):\n${out}${err}")
endif()

execute_process(COMMAND "${JAVA}" -Xcheck:jni "-Dpelorn.library.path=${LIBRARY}" -cp "${CLASSES}" PelornHost
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the Java host failed (${rc})")
endif()
string(REGEX MATCHALL "Cannot find java method ErrorHandler\n" missing "${out}")
list(LENGTH missing missingCount)
if(NOT missingCount EQUAL 1)
  message(FATAL_ERROR "expected the line \"Cannot find java method ErrorHandler\" once on standard output, found it ${missingCount} times")
endif()
if(NOT out MATCHES "java host: all checks passed")
  message(FATAL_ERROR "the Java host did not finish its checks")
endif()
if(err MATCHES "WARNING in native method")
  message(FATAL_ERROR "the JNI checker reported a misuse")
endif()
