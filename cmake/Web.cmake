# The web preset: the game's libraries compiled to WebAssembly over the vendored sources of what
# Debian ships only as host binaries, the browser backend, the page, and the simulator for node.
# Pictures and sounds are not drawn here: the asset generator runs natively, and the page packs
# the folder a native build generated (SPECTRA_NATIVE_ASSETS_DIR).
set(SPECTRA_NATIVE_ASSETS_DIR "${PROJECT_SOURCE_DIR}/build/release/assets" CACHE PATH
  "The assets a native build generated, packed into the page")
find_path(SPECTRA_FONT_DIR LiberationSans-Regular.ttf
  PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# One module linked statically: position-independent code would only reach every global through a
# table of addresses, a larger and slower module.
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)

add_subdirectory(third_party)
add_subdirectory(engine)
add_subdirectory(rules)
add_subdirectory(services)
add_subdirectory(ui)
add_subdirectory(table)
add_subdirectory(screens)
add_subdirectory(drive)
add_subdirectory(tools/sim)
add_subdirectory(platform/shared)
add_subdirectory(platform/web)
add_subdirectory(app/web)
