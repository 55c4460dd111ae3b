# The Java side of the client: the native library that Java loads (on a phone, Android loads it;
# on the desktop, the JVM harness in tests/jvm/ does) and the classes under java/. See
# docs/android.md.
#
# Sets REEFA_JNI (the JNI headers are there: the library and the engine's Java bridge are built),
# REEFA_JNI_INCLUDE_DIRS, REEFA_JAVAC and REEFA_JAVA_RUNTIME (a desktop JDK's tools, all from one
# JDK), and REEFA_JAVA_PACKAGE with REEFA_JNI_APPLICATION (the application's Java package and the
# JNI name of its GameApplication class); without Java on the desktop, REEFA_JAVA_MISSING says why.
#
# Without a JDK on the desktop nothing of this is built, and the rest of the build is unchanged.

option(REEFA_JAVA "On the desktop, build the client's native library for Java and its JVM harness when a JDK is found" ON)

# The application's package is a build setting, kept with the others in res/config/build.json.
set(build_settings ${REEFA_SOURCE_ROOT}/res/config/build.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${build_settings})
file(READ ${build_settings} build_json)
string(JSON REEFA_JAVA_PACKAGE GET "${build_json}" package_name)
# JNI names a class's native methods Java_<package with "_" as "_1" and "." as "_">_<class>_...
string(REPLACE "_" "_1" jni_package "${REEFA_JAVA_PACKAGE}")
string(REPLACE "." "_" jni_package "${jni_package}")
set(REEFA_JNI_APPLICATION Java_${jni_package}_GameApplication)

set(REEFA_JNI FALSE)
set(REEFA_JNI_INCLUDE_DIRS "")
if(ANDROID)
  # The NDK's sysroot has jni.h.
  set(REEFA_JNI TRUE)
elseif(REEFA_JAVA)
  find_program(REEFA_JAVAC javac HINTS ENV JAVA_HOME PATH_SUFFIXES bin)
  if(REEFA_JAVAC)
    file(REAL_PATH ${REEFA_JAVAC} javac_path)
    get_filename_component(jdk_bin ${javac_path} DIRECTORY)
    get_filename_component(jdk_home ${jdk_bin} DIRECTORY)
    find_program(REEFA_JAVA_RUNTIME java PATHS ${jdk_bin} NO_DEFAULT_PATH)
    find_path(REEFA_JNI_INCLUDE_DIR jni.h PATHS ${jdk_home}/include NO_DEFAULT_PATH)
    find_path(REEFA_JNI_MD_INCLUDE_DIR jni_md.h PATHS ${jdk_home}/include/linux NO_DEFAULT_PATH)
    if(REEFA_JAVA_RUNTIME AND REEFA_JNI_INCLUDE_DIR AND REEFA_JNI_MD_INCLUDE_DIR)
      set(REEFA_JNI TRUE)
      set(REEFA_JNI_INCLUDE_DIRS ${REEFA_JNI_INCLUDE_DIR} ${REEFA_JNI_MD_INCLUDE_DIR})
      message(STATUS "Java: the JDK in ${jdk_home}")
    endif()
  endif()
  if(NOT REEFA_JNI)
    set(REEFA_JAVA_MISSING "no JDK (javac, java and jni.h) was found; scripts/deps installs openjdk-17-jdk-headless, then configure again")
  endif()
else()
  set(REEFA_JAVA_MISSING "the build was configured with REEFA_JAVA=OFF")
endif()
if(REEFA_JAVA_MISSING)
  message(STATUS "Java: ${REEFA_JAVA_MISSING}; the JVM harness is skipped")
endif()

if(REEFA_JNI)
  # Static libraries that go into a shared one must be position-independent.
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
