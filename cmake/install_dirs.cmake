# Where an installed copy keeps its files (GNU layout): the program in bin, its read-only data in
# share/brackenfold. The executable learns its data folder as a path relative to itself, so the
# prefix can change at install time (cmake --install --prefix, DESTDIR) without a rebuild.
include(GNUInstallDirs)
set(BF_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/brackenfold)
file(RELATIVE_PATH BF_DATA_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/brackenfold)
