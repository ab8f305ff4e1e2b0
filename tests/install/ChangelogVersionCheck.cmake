# The newest entry of debian/changelog names the project's version.
# Variables: CHANGELOG, VERSION.
file(STRINGS ${CHANGELOG} first LIMIT_COUNT 1)
if(NOT first MATCHES "^quiltix \\(([^)]+)\\) ")
  message(FATAL_ERROR "The first line of ${CHANGELOG} is not a quiltix entry: ${first}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "debian/changelog names the version ${CMAKE_MATCH_1}, the project ${VERSION}: add a "
                      "changelog entry (dch -v ${VERSION}).")
endif()
