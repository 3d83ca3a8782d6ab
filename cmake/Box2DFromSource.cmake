# Box2D 2.4.1 compiled with this project's own flags (above all -ffp-contract=off), for the
# builds whose processor would otherwise fuse a*b+c in the physics and play a different game:
# arm64 and Android. The desktop keeps the system package, whose x86-64 build fuses nothing.
# The source is Debian's copy of the upstream 2.4.1 release archive, checked against its hash.
include(FetchContent)
set(BALLGAME_BOX2D_URL
    "http://deb.debian.org/debian/pool/main/b/box2d/box2d_2.4.1.orig.tar.gz"
    CACHE STRING "Where the Box2D 2.4.1 release archive is fetched from")
FetchContent_Declare(box2d_source
    URL "${BALLGAME_BOX2D_URL}"
    URL_HASH SHA256=d6b4650ff897ee1ead27cf77a5933ea197cbeef6705638dd181adc2e816b23c2
    DOWNLOAD_EXTRACT_TIMESTAMP TRUE)
FetchContent_GetProperties(box2d_source)
if(NOT box2d_source_POPULATED)
    # Only the sources: Box2D's own build adds a testbed and tests we do not want.
    FetchContent_Populate(box2d_source)
endif()
file(GLOB_RECURSE box2d_sources CONFIGURE_DEPENDS ${box2d_source_SOURCE_DIR}/src/*.cpp)
add_library(ballgame_box2d STATIC ${box2d_sources})
target_include_directories(ballgame_box2d SYSTEM PUBLIC ${box2d_source_SOURCE_DIR}/include)
target_include_directories(ballgame_box2d PRIVATE ${box2d_source_SOURCE_DIR}/src)
# Its own code is not ours to warn about.
target_compile_options(ballgame_box2d PRIVATE -w)
set_target_properties(ballgame_box2d PROPERTIES POSITION_INDEPENDENT_CODE ON)
add_library(box2d::box2d ALIAS ballgame_box2d)
