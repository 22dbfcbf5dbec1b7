# Rigid-body physics over Bullet. Bullet's own CMake config file lists a library Debian does not
# ship, so it is found through pkg-config.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(vq_engine PUBLIC PkgConfig::BULLET)
