# Debian's hardening flags (fortified functions, stack protector, relro and
# immediate binding, PIE) for optimised builds, read from dpkg-buildflags so
# that they follow the distribution. Debug, sanitizer and fuzz builds keep
# their own flags: _FORTIFY_SOURCE needs optimisation and fights the
# sanitizers.
option(PAKUMA_HARDEN "Build with Debian's hardening flags (dpkg-buildflags)" ON)

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT PAKUMA_HARDEN OR PAKUMA_SANITIZE OR PAKUMA_SANITIZE_THREAD OR PAKUMA_FUZZ OR NOT DPKG_BUILDFLAGS
   OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  return()
endif()

# Optimisation, debug information and path mapping stay the build type's and
# the build tree's own, so that builds in different folders share ccache.
function(pakuma_debian_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|f(file|debug|macro)-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

pakuma_debian_flags(CPPFLAGS cppflags)
pakuma_debian_flags(CXXFLAGS cxxflags)
pakuma_debian_flags(LDFLAGS ldflags)
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
message(STATUS "Hardening: ${cppflags} ${cxxflags} ${ldflags}")
