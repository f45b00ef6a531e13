# What a program that links the library needs: the public headers, the
# archive, a CMake package (find_package(ravix) -> ravix::ravix) and a
# pkg-config file. All of it is the "development" component, which becomes
# the libravix-dev package.
include(CMakePackageConfigHelpers)

set(RAVIX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ravix)

install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include/ravix
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development
  FILES_MATCHING PATTERN "*.h")
install(TARGETS ravix EXPORT ravixTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(EXPORT ravixTargets NAMESPACE ravix:: FILE ravixTargets.cmake
  DESTINATION ${RAVIX_CMAKE_DIR} COMPONENT development)

configure_package_config_file(cmake/ravixConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/ravixConfig.cmake
  INSTALL_DESTINATION ${RAVIX_CMAKE_DIR})
# 0.x: a new minor version may change the interface.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ravixConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ravixConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/ravixConfigVersion.cmake
  DESTINATION ${RAVIX_CMAKE_DIR} COMPONENT development)

# The archive is the only form of the library, so a plain `pkg-config --libs`
# (without --static) must already name everything it links against. spdlog
# and fmt are compiled into it when they are used from their headers.
set(RAVIX_PC_REQUIRES "libpcre2-8")
if(NOT RAVIX_STATIC_DEPS)
  string(APPEND RAVIX_PC_REQUIRES " spdlog fmt")
endif()
set(RAVIX_PC_LIBS "-pthread")
foreach(lib IN LISTS CMAKE_DL_LIBS)
  string(APPEND RAVIX_PC_LIBS " -l${lib}")
endforeach()
# The prefix is found from the file's own place, so that a tree installed
# with `cmake --install --prefix` (or moved) still names its own files.
file(RELATIVE_PATH RAVIX_PC_TO_PREFIX
  ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" RAVIX_PC_TO_PREFIX "${RAVIX_PC_TO_PREFIX}")
configure_file(cmake/ravix.pc.in ${CMAKE_CURRENT_BINARY_DIR}/ravix.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ravix.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
