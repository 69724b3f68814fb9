# The sources of the fuzz targets' functions, which the fuzz drivers and the ordinary suite's
# replay of failed inputs both link: every source of tests/fuzz/ but the driver, the seed
# maker and the tests.
file(GLOB LUMEN_FUZZ_ENTRY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
list(FILTER LUMEN_FUZZ_ENTRY_SOURCES EXCLUDE REGEX "/(driver|seeds|[a-z_]+_test)\\.cpp$")
