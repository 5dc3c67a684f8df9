# Under the NDK's toolchain: FreeType and libpng for this ABI come from the prefix that
# android/build-libraries made for it, AIRPORT_ANDROID_PREFIXES/ANDROID_ABI (Gradle passes the
# folder), found through their pkg-config files and nowhere else.
set(AIRPORT_ANDROID_PREFIXES "" CACHE PATH "Folder holding one prefix per ABI with FreeType and libpng (android/build-libraries)")
if(AIRPORT_ANDROID_PREFIXES)
  set(airport_abi_prefix ${AIRPORT_ANDROID_PREFIXES}/${ANDROID_ABI})
  if(NOT EXISTS ${airport_abi_prefix}/lib/pkgconfig)
    message(FATAL_ERROR "No libraries for ${ANDROID_ABI} in ${airport_abi_prefix}: run android/build-libraries ${AIRPORT_ANDROID_PREFIXES} ${ANDROID_ABI}")
  endif()
  list(APPEND CMAKE_FIND_ROOT_PATH ${airport_abi_prefix})
  set(ENV{PKG_CONFIG_LIBDIR} ${airport_abi_prefix}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
