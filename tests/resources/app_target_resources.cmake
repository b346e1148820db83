# Every file of the built resource folder is written by a command that building the app's own
# target runs: the app built alone (as scripts/run.sh builds it) holds every file a full build
# gives it, generated ones such as the rest timer's font included.
# cmake -DBUILD_DIR=... -DRESOURCE_DIR=... -DAPP_TARGET=... -P app_target_resources.cmake
execute_process(COMMAND ninja -C "${BUILD_DIR}" -t commands "${APP_TARGET}"
  OUTPUT_VARIABLE commands RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ninja could not list the commands of ${APP_TARGET}")
endif()
# A command too long for one line stands in a script of its own.
string(REGEX MATCHALL "CMakeFiles/[^ \n]+\\.sh" scripts "${commands}")
foreach(script ${scripts})
  file(READ "${BUILD_DIR}/${script}" text)
  string(APPEND commands "${text}")
endforeach()
file(GLOB_RECURSE files LIST_DIRECTORIES false "${RESOURCE_DIR}/*")
if(NOT files)
  message(FATAL_ERROR "the resource folder ${RESOURCE_DIR} is empty")
endif()
set(missing)
foreach(file ${files})
  string(FIND "${commands}" "${file}" at)
  if(at EQUAL -1)
    list(APPEND missing "${file}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " lines)
  message(FATAL_ERROR "building ${APP_TARGET} alone leaves out:\n  ${lines}")
endif()
