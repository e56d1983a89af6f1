# The name-database builder and the database file beside the program, so that
# a fresh build generates names offline.
add_library(langhe_namedb_lists STATIC ${PROJECT_SOURCE_DIR}/tools/namedb/name_lists.cpp
  ${PROJECT_SOURCE_DIR}/tools/namedb/list_report.cpp)
target_include_directories(langhe_namedb_lists PUBLIC ${PROJECT_SOURCE_DIR}/tools/namedb)
target_link_libraries(langhe_namedb_lists PUBLIC langhe_core)

add_executable(langhe-namedb ${PROJECT_SOURCE_DIR}/tools/namedb/namedb_main.cpp)
target_link_libraries(langhe-namedb PRIVATE langhe_namedb_lists)

file(GLOB namedb_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/site/names/*.txt")
# The file's name is a stored text, so the builder names it; a stamp tracks it.
set(namedb_stamp "${CMAKE_CURRENT_BINARY_DIR}/namedb.stamp")
add_custom_command(
  OUTPUT "${namedb_stamp}"
  COMMAND langhe-namedb --names "${PROJECT_SOURCE_DIR}/site/names"
          --dir "${CMAKE_BINARY_DIR}/src" --stamp "${namedb_stamp}"
  DEPENDS langhe-namedb ${namedb_sources}
  COMMENT "Building the name database")
add_custom_target(langhe-namedb-file ALL DEPENDS "${namedb_stamp}")
