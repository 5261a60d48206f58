# Windows programs and tests run here under Wine. ./test (scripts/wine-env.sh) creates
# the prefix, the display and a running wineserver before ctest starts.
find_program(WINE_EXECUTABLE NAMES wine wine64)
set(BRIVOLAN_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
if(WINE_EXECUTABLE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${BRIVOLAN_WINEPREFIX} HOME=${CMAKE_BINARY_DIR}/winehome WINEDEBUG=-all
        WINEDLLOVERRIDES=winemenubuilder.exe=d,mscoree=d,mshtml=d ${WINE_EXECUTABLE}
    CACHE STRING "" FORCE)
endif()
